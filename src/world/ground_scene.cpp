/*
 * Sets up a scene around a generated ground. BuildGround does the part shared with the JSON dump:
 * it registers component types, creates the world root and its twister, instantiates the generator
 * under that root and runs it. BuildGroundScene calls it first, then adds sky colours, a camera
 * and a sun, since the camera is aimed with the size that generation leaves in the GroundAligner.
 */
#include "world/ground_scene.h"

#include "engine/assets/prefab.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_components.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "world/ground_aligner.h"
#include "world/ground_dump.h"
#include "world/world_components.h"
#include "world/world_twister.h"

namespace {

// Colours as hex numbers in the form that engine::Color::FromHex takes.
struct Sky {
    std::uint32_t sky, ambientSky, ambientGround;
};

// Biomes without a case of their own, such as Farm and Park, share the default colours.
Sky SkyOf(Biom biom) {
    switch (biom) {
        case Biom::Xmas:
            return {0xCFE3F2, 0xD6E6F5, 0xA9B4C2};
        case Biom::Beach:
            return {0x8ED8F8, 0xC8E8F6, 0xB09A78};
        case Biom::City:
            return {0xA9C6DE, 0xC4D3E0, 0x8E8A86};
        default:
            return {0x9FD6F2, 0xC4E0F2, 0x9A8E7A};
    }
}

}  // namespace

GroundAligner& BuildGround(engine::Scene& scene, Biom biom, bool battleRoyale) {
    // Registration comes before the template is instantiated below, because the template's
    // components are created from their registered types.
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterNavComponents();
    RegisterWorldComponents();

    engine::GameObject& world = scene.CreateGameObject("World");
    WorldTwister& twister = scene.CreateGameObject("WorldTwister").AddComponent<WorldTwister>();
    // The twister and the generator's holder are given the same transform, so the ground hangs
    // under the root that the twister works on.
    twister.world = &world.transform();
    engine::GameObject& holder =
        engine::Instantiate(engine::Prefabs::Load(GroundGeneratorTemplate(battleRoyale)), &world.transform());
    GroundAligner* ground = holder.GetComponent<GroundAligner>();
    // GetComponent looks at the instantiated root object, so a template with its GroundAligner on
    // a child ends here as well.
    if (!ground) throw engine::AssetError(GroundGeneratorTemplate(battleRoyale), "", "no GroundAligner on the root");
    ground->Generate(biom, battleRoyale ? GameMode::BattleRoyale : GameMode::Classic, false);
    return *ground;
}

void BuildGroundScene(engine::Scene& scene, Biom biom, bool battleRoyale) {
    GroundAligner& ground = BuildGround(scene, biom, battleRoyale);

    engine::Renderer& renderer = scene.Service<engine::Renderer>();
    const Sky sky = SkyOf(biom);
    renderer.environment.skyColor = engine::Color::FromHex(sky.sky);
    renderer.environment.ambientSky = engine::Color::FromHex(sky.ambientSky);
    renderer.environment.ambientGround = engine::Color::FromHex(sky.ambientGround);

    engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.tag = "MainCamera";
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 34.0f;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 400.0f;
    // Tiles have their origin at the corner with the smallest x and z, so half the size is the
    // middle of the field: a 200 by 120 ground gives the target (100, 0, 60).
    const engine::Vector3 target{ground.size.x * 0.5f, 0.0f, ground.size.z * 0.5f};
    const engine::Quaternion look = engine::EulerDegrees(50.0f, 0.0f, 0.0f);
    // Stepping back 150 units along the view direction keeps the target in the centre of the
    // picture. With an orthographic camera the distance does not change the scale; it has to keep
    // the ground between the clip planes at 0.3 and 400.
    cameraObject.transform().SetPositionAndRotation(target - look * engine::Vec3::forward * 150.0f, look);

    engine::GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({48.0f, 35.0f, 0.0f});
    engine::Light& light = sun.AddComponent<engine::Light>();
    light.color = engine::Color::FromHex(0xFFF4E0);
    light.intensity = 1.05f;
    light.shadowStrength = 0.6f;
    light.shadowDistance = 200.0f;
}
