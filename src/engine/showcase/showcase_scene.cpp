/*
 * Builds a demo scene entirely in code. Lists of coloured primitives go through AddModel, which
 * turns each list into an object with a built Model, and BuildShowcaseScene then adds behaviours,
 * animators and particles to some of them. Two small behaviours move things every frame from
 * Time::deltaTime. The UI panel is built last because it looks up the walking pig by name and
 * keeps references for its click handler.
 */
#include "engine/showcase/showcase_scene.h"

#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

using Part = Model::Part;

// The rotation is given in degrees. Pivot and emission keep the defaults of Part; callers that
// need others set them on the result.
Part MakePart(std::string name, std::string parent, PrimitiveType mesh, std::uint32_t color, Vector3 position,
              Vector3 scale, Vector3 rotation = Vector3(0.0f)) {
    Part p;
    p.name = std::move(name);
    p.parent = std::move(parent);
    p.mesh = mesh;
    p.color = Color::FromHex(color);
    p.position = position;
    p.scale = scale;
    p.rotation = EulerDegrees(rotation);
    return p;
}

// Positions are measured from the pig's origin on the ground, even for parts that name a parent: a
// hoof sits at y = 0.04 although its leg is centred at 0.22. To move a part, move the parts
// attached to it by the same amount.
std::vector<Part> PigParts(std::uint32_t skin, std::uint32_t pinkDark) {
    using P = PrimitiveType;
    std::vector<Part> parts;
    parts.push_back(MakePart("Body", "", P::Sphere, skin, {0, 0.75f, 0}, {1.0f, 0.85f, 1.3f}));
    parts.push_back(MakePart("Head", "Body", P::Sphere, skin, {0, 1.0f, 0.62f}, {0.78f, 0.72f, 0.72f}));
    parts.push_back(
        MakePart("Snout", "Head", P::Cylinder, pinkDark, {0, 0.93f, 1.0f}, {0.36f, 0.14f, 0.28f}, {90, 0, 0}));
    // Mirrors the face across x = 0. Both sides share their names, which works because no part
    // names them as a parent; the legs below need distinct names, since each hoof refers to its
    // own.
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back(MakePart("Nostril", "Head", P::Sphere, 0x9E4F62, {side * 0.07f, 0.95f, 1.07f}, Vector3(0.07f)));
        parts.push_back(MakePart("Eye", "Head", P::Sphere, 0x2B2024, {side * 0.2f, 1.12f, 0.93f}, Vector3(0.1f)));
        parts.push_back(MakePart("Ear", "Head", P::Cone, pinkDark, {side * 0.25f, 1.34f, 0.56f}, {0.24f, 0.28f, 0.12f},
                                 {30, 0, -side * 32}));
    }
    const char* legs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    // The y of these vectors holds z. The order must match the names above: front left, front
    // right, back left, back right.
    const Vector2 feet[] = {{-0.3f, 0.38f}, {0.3f, 0.38f}, {-0.3f, -0.38f}, {0.3f, -0.38f}};
    for (int i = 0; i < 4; ++i) {
        Part leg = MakePart(legs[i], "", P::Cylinder, skin, {feet[i].x, 0.22f, feet[i].y}, {0.22f, 0.44f, 0.22f});
        // The pivot is the top of the leg, centre 0.22 plus half the height of 0.44, so a rotation
        // swings it from the hip and not from its middle.
        leg.pivot = Vector3(feet[i].x, 0.44f, feet[i].y);
        parts.push_back(leg);
        parts.push_back(
            MakePart("Hoof", legs[i], P::Cylinder, 0x8C5A64, {feet[i].x, 0.04f, feet[i].y}, {0.23f, 0.08f, 0.23f}));
    }
    Part tail = MakePart("Tail", "Body", P::Sphere, skin, {0, 0.86f, -0.66f}, Vector3(0.11f));
    // Slightly nearer the body than the bead's centre, so the tail turns about its root.
    tail.pivot = Vector3(0, 0.86f, -0.62f);
    parts.push_back(tail);
    // A curl: small beads turning around the tail's axis.
    for (int i = 1; i <= 5; ++i) {
        // Steps of 1.25 radians, about 72 degrees, bring five beads almost once around (6.25 of
        // 6.28). Each also sits 0.025 further back, which stretches the ring into a spiral.
        const float a = static_cast<float>(i) * 1.25f;
        parts.push_back(
            MakePart("Curl", "Tail", P::Sphere, skin,
                     {0.07f * std::sin(a), 0.88f + 0.07f * std::cos(a), -0.69f - 0.025f * static_cast<float>(i)},
                     Vector3(0.085f)));
    }
    return parts;
}

// The object is created at the top level, so the position is a world position; yaw is in degrees
// and the scale is uniform. The reference is returned so that callers can add components.
GameObject& AddModel(Scene& scene, const std::string& name, std::vector<Part> parts, Vector3 position, float yaw = 0.0f,
                     float scale = 1.0f) {
    GameObject& go = scene.CreateGameObject(name);
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles({0, yaw, 0});
    go.transform().SetLocalScale(Vector3(scale));
    Model& model = go.AddComponent<Model>();
    model.parts = std::move(parts);
    // Must follow the assignment of the parts, which are what it builds from.
    model.Build();
    return go;
}

std::vector<Part> TreeParts(bool pine) {
    using P = PrimitiveType;
    std::vector<Part> parts;
    parts.push_back(MakePart("Trunk", "", P::Cylinder, 0x8A5A3B, {0, 0.6f, 0}, {0.32f, 1.2f, 0.32f}));
    if (pine) {
        parts.push_back(MakePart("Crown", "", P::Cone, 0x3E8E4E, {0, 1.7f, 0}, {1.5f, 1.4f, 1.5f}));
        parts.push_back(MakePart("Top", "", P::Cone, 0x4FA35C, {0, 2.5f, 0}, {1.0f, 1.0f, 1.0f}));
    } else {
        parts.push_back(MakePart("Crown", "", P::Sphere, 0x5DB35A, {0, 1.8f, 0}, {1.6f, 1.4f, 1.6f}));
        parts.push_back(MakePart("Crown2", "", P::Sphere, 0x6CC163, {0.35f, 2.25f, 0.1f}, {0.9f, 0.8f, 0.9f}));
    }
    return parts;
}

// The heights stack: the walls span y 0 to 1.6 and the roof wedges, centred at 1.95 with height
// 0.7, start exactly there. Each wedge reaches 1.16 from the ridge while the walls end at 1.0,
// which leaves eaves of 0.16. Changing the wall size means moving the roof, door and windows as
// well.
std::vector<Part> HouseParts() {
    using P = PrimitiveType;
    std::vector<Part> parts;
    parts.push_back(MakePart("Walls", "", P::Box, 0xF3E3C3, {0, 0.8f, 0}, {2.2f, 1.6f, 2.0f}));
    parts.push_back(MakePart("RoofFront", "", P::Wedge, 0xD0574B, {0, 1.95f, 0.58f}, {2.5f, 0.7f, 1.16f}));
    parts.push_back(MakePart("RoofBack", "", P::Wedge, 0xC04A40, {0, 1.95f, -0.58f}, {2.5f, 0.7f, 1.16f}, {0, 180, 0}));
    // The wall's face is at z = 1.0 and the door spans 0.98 to 1.04, so it stands out a little
    // instead of sharing a plane with the wall.
    parts.push_back(MakePart("Door", "", P::Box, 0x7B4B2A, {0, 0.5f, 1.01f}, {0.5f, 1.0f, 0.06f}));
    for (float side : {-1.0f, 1.0f}) {
        Part window = MakePart("Window", "", P::Box, 0x9FD8F0, {side * 0.68f, 0.95f, 1.01f}, {0.42f, 0.42f, 0.05f});
        window.emission = Color::FromHex(0x1E3A44);
        parts.push_back(window);
    }
    parts.push_back(MakePart("Chimney", "", P::Box, 0xA9786A, {0.6f, 2.2f, -0.4f}, {0.3f, 0.6f, 0.3f}));
    return parts;
}

/// Walks its object around a circle and tells the animator how fast it goes.
class CircleWalker final : public Behaviour {
public:
    Vector3 center{0.0f};
    // Must not be zero: Update divides by it.
    float radius = 2.5f;
    float speed = 1.6f;
    float angle = 0.0f;
    void Update() override {
        // Speed is along the circle, so dividing by the radius gives radians per second: 1.6 / 2.2
        // is about 0.73, or one round in some 8.6 seconds.
        angle += speed / radius * Time::deltaTime();
        const Vector3 p = center + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
        // The derivative of the position by the angle, so the object faces the way it walks as the
        // angle grows.
        const Vector3 tangent(-std::sin(angle), 0.0f, std::cos(angle));
        // Sets the whole world pose every frame, height included, so anything else that moves this
        // object is overwritten.
        transform().SetPositionAndRotation(p, LookRotation(tangent));
        if (Animator* animator = GetComponent<Animator>()) {
            animator->SetFloat("walk_blend", 1.0f);
            // 1.6 is the speed that gives a factor of 1; a walker at 0.8 passes 0.5. Change speed
            // and the factor follows.
            animator->SetFloat("walk_speed", speed / 1.6f);
        }
    }
};

// Turns about the world's vertical axis, so a tilted object would not spin around its own tilted
// one. The default of 120 degrees per second is one turn in three seconds.
class Spinner final : public Behaviour {
public:
    float degreesPerSecond = 120.0f;
    void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}, Space::World); }
};

}  // namespace

namespace {

// The panel's Play button grows the bar and makes the walking pig cheer, so clicks show.
class ShowcasePanel final : public Behaviour {
public:
    // BuildShowcasePanel leaves any of these empty when its lookup fails. Without the bar a click
    // does nothing; a missing label or pig only skips its own part.
    Ref<ui::Image> bar;
    Ref<ui::Text> label;
    Ref<Animator> pig;

    void Wire(ui::Button& play) {
        m_click = play.onClick.Subscribe([this] {
            if (!bar) return;
            // From 0.1 the clicks give 0.25, 0.4, 0.55, 0.7, 0.85 and 1, then 0.1 again. Testing
            // against 0.99 rather than 1 lets a sum that falls just short through float error
            // still count as full.
            bar->fillAmount = bar->fillAmount >= 0.99f ? 0.1f : std::min(1.0f, bar->fillAmount + 0.15f);
            // Rounded, not cut off, so a value a hair below 0.55 still shows 55%.
            if (label) label->SetText(fmt::format("<b>{}%</b>", static_cast<int>(std::lround(bar->fillAmount * 100))));
            if (pig) pig->SetTrigger("Win");
        });
    }

private:
    // Held as a member because the handler captures this: the subscription belongs to the panel
    // and should not outlast it.
    Subscription m_click;
};

void BuildShowcasePanel(Scene& scene) {
    GameObject& canvas = Instantiate(Prefabs::Load("UI/Showcase"));
    // Paths start below the canvas, so its own name is not part of them. A missing object gives
    // nullptr and the caller skips that piece.
    auto find = [&](const char* path) -> GameObject* {
        Transform* t = canvas.transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    auto& panel = canvas.AddComponent<ShowcasePanel>();
    if (GameObject* fill = find("Panel/GrowthBack/GrowthFill")) panel.bar = fill->GetComponent<ui::Image>();
    if (GameObject* text = find("Panel/GrowthBack/GrowthLabel")) panel.label = text->GetComponent<ui::Text>();
    // Needs the pig and its Animator to exist already. Renaming the pig in BuildShowcaseScene
    // breaks this link silently: the bar still grows, but nothing cheers.
    if (GameObject* walker = scene.Find("Pig")) panel.pig = walker->GetComponent<Animator>();
    if (GameObject* play = find("Panel/Play"))
        if (auto* button = play->GetComponent<ui::Button>()) panel.Wire(*button);
}

}  // namespace

// Only adds to the scene and clears nothing, so a second call on the same scene would double every
// object.
void BuildShowcaseScene(Scene& scene) {
    using P = PrimitiveType;
    Renderer& renderer = scene.Service<Renderer>();
    renderer.environment.skyColor = Color::FromHex(0x9FD6F2);
    renderer.environment.ambientSky = Color::FromHex(0xC4E0F2);
    renderer.environment.ambientGround = Color::FromHex(0x9A8E7A);

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.tag = "MainCamera";
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.6f;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 120.0f;
    const Vector3 target{0.0f, 0.0f, 0.6f};
    const Quaternion look = EulerDegrees(50.0f, 0.0f, 0.0f);
    // Backs away from the target along the view direction. With an orthographic camera the 40
    // units do not change the size of the picture; they only have to keep the scene between the
    // near and far planes.
    cameraObject.transform().SetPositionAndRotation(target - look * Vec3::forward * 40.0f, look);

    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({42.0f, 58.0f, 0.0f});
    Light& light = sun.AddComponent<Light>();
    light.color = Color::FromHex(0xFFF4E0);
    light.intensity = 1.05f;
    light.shadowStrength = 0.7f;

    // Ground, a road with dashes, and a pond-blue patch.
    AddModel(scene, "Ground", {MakePart("Grass", "", P::Box, 0x8FCF6A, {0, -0.25f, 0}, {60, 0.5f, 60})}, Vec3::zero);
    {
        // Layered by height: the grass ends at y = 0, the road at 0.03, and the dashes span 0.03
        // to 0.05, so they lie on the road. The 17 dashes run from z = -16 to 16, each 0.9 long
        // with gaps of 1.1, and belong to one model with the road.
        std::vector<Part> road{MakePart("Road", "", P::Box, 0x8E96A3, {0, 0.01f, 0}, {2.4f, 0.04f, 60})};
        for (int i = -8; i <= 8; ++i)
            road.push_back(
                MakePart("Dash", "", P::Box, 0xF5F2E8, {0, 0.04f, static_cast<float>(i) * 2.0f}, {0.16f, 0.02f, 0.9f}));
        AddModel(scene, "Road", road, {-4.6f, 0, 0});
    }
    // The door is on the +z side of the parts; 195 degrees is a half turn plus 15, which brings it
    // round to the -z side at a slight angle.
    AddModel(scene, "House", HouseParts(), {1.9f, 0, 4.9f}, 195.0f);
    AddModel(scene, "Tree", TreeParts(false), {-2.3f, 0, 5.2f});
    AddModel(scene, "Pine", TreeParts(true), {3.5f, 0, 1.6f}, 0.0f, 0.9f);
    AddModel(scene, "Tree2", TreeParts(false), {-3.2f, 0, -2.4f}, 40.0f, 0.8f);
    AddModel(scene, "Rock",
             {MakePart("Stone", "", P::RoundedBox, 0xA7A9AE, {0, 0.25f, 0}, {0.8f, 0.5f, 0.6f}, {0, 25, 0}),
              MakePart("Pebble", "", P::RoundedBox, 0xBFC1C5, {0.55f, 0.15f, 0.3f}, {0.35f, 0.3f, 0.3f})},
             {-0.9f, 0, -3.4f});
    for (int i = 0; i < 6; ++i) {
        // Two staggered rows with three colours in turn: flower 3 stands at x = 1.75, z = -4.3 and
        // takes the first colour again.
        const float x = 0.4f + 0.45f * static_cast<float>(i), z = -4.6f + 0.3f * static_cast<float>(i % 2);
        const std::uint32_t petals[] = {0xFF6F91, 0xFFD34E, 0xB388FF};
        AddModel(scene, "Flower",
                 {MakePart("Stem", "", P::Capsule, 0x4E9A45, {0, 0.22f, 0}, {0.12f, 0.45f, 0.12f}),
                  MakePart("Petals", "", P::Sphere, petals[i % 3], {0, 0.5f, 0}, {0.26f, 0.18f, 0.26f})},
                 {x, 0, z});
    }
    {
        // The disc is stood on edge by the part's own rotation, not the object's, so the object
        // stays upright for Spinner to turn.
        GameObject& coin = AddModel(
            scene, "Coin", {MakePart("Disc", "", P::Cylinder, 0xFFC83D, {0, 0, 0}, {0.6f, 0.1f, 0.6f}, {90, 0, 0})},
            {0.0f, 0.9f, 0.4f});
        // The renderers come from the built model, so this works only after AddModel. The house
        // windows set their emission on the part before building instead.
        for (MeshRenderer* r : coin.GetComponent<Model>()->renderers()) r->material.emission = Color::FromHex(0x4A3200);
        coin.AddComponent<Spinner>();
        ParticleSystem& sparkle = coin.AddComponent<ParticleSystem>();
        // At 14 a second and a life of 0.7 seconds, about ten sparks are alive at once.
        sparkle.rateOverTime = 14.0f;
        sparkle.looping = true;
        sparkle.startLifetime = 0.7f;
        sparkle.startSpeedMin = 0.4f;
        sparkle.startSpeedMax = 1.0f;
        sparkle.coneAngle = 180.0f;
        sparkle.shapeRadius = 0.4f;
        sparkle.gravity = 0.0f;
        sparkle.startSize = 0.22f;
        sparkle.startColor = Color::FromHex(0xFFF3A0);
        sparkle.startColor2 = Color::FromHex(0xFFFFFF);
        sparkle.seed = 7;
        sparkle.Play();
    }

    // The walking pig with a dust trail, and two more showing the other motions.
    {
        // The position holds only until the walker's first Update, which puts the pig on its
        // circle, near (1.37, 0, 2.12) for the starting angle of 0.9.
        GameObject& pig = AddModel(scene, "Pig", PigParts(0xF4A6B5, 0xE98599), {2.5f, 0, 0});
        pig.AddComponent<Animator>();
        CircleWalker& walker = pig.AddComponent<CircleWalker>();
        walker.center = {0.0f, 0.0f, 0.4f};
        walker.radius = 2.2f;
        walker.angle = 0.9f;
        ParticleSystem& dust = pig.AddComponent<ParticleSystem>();
        // Tied to the distance walked: at 1.6 units a second this makes about 8 puffs a second,
        // and a faster walker leaves just as dense a trail.
        dust.rateOverDistance = 5.0f;
        dust.looping = true;
        dust.startLifetime = 0.8f;
        dust.startSpeedMin = 0.2f;
        dust.startSpeedMax = 0.6f;
        dust.coneAngle = 60.0f;
        dust.gravity = 0.5f;
        dust.startSize = 0.4f;
        dust.endSizeFactor = 0.3f;
        dust.startColor = Color(0.93f, 0.89f, 0.8f, 0.85f);
        dust.startColor2 = Color(0.85f, 0.8f, 0.7f, 0.85f);
        dust.seed = 3;
        dust.Play();
    }
    {
        // Neither this pig nor the next has a CircleWalker, so both stay where they are placed.
        GameObject& dancer =
            AddModel(scene, "DancingPig", PigParts(0xA8D8F0, 0x86BFDD), {-2.2f, 0, 2.6f}, 160.0f, 0.8f);
        dancer.AddComponent<Animator>().SetTrigger("Dance");
        GameObject& sad = AddModel(scene, "RegretPig", PigParts(0xF7D08A, 0xE9B965), {2.0f, 0, -2.6f}, 205.0f, 0.7f);
        sad.AddComponent<Animator>().SetTrigger("Regret");
    }
    {
        GameObject& fountain = scene.CreateGameObject("Confetti");
        fountain.transform().SetPosition({-1.6f, 0.1f, 3.6f});
        ParticleSystem& confetti = fountain.AddComponent<ParticleSystem>();
        confetti.shape = ParticleShape::Cube;
        confetti.unlit = false;
        confetti.burstCount = 40;
        confetti.looping = true;
        // Shorter than the particles' life of 1.6 seconds, so a new burst starts while the last
        // one is still in the air.
        confetti.duration = 1.2f;
        confetti.startLifetime = 1.6f;
        confetti.startSpeedMin = 3.5f;
        confetti.startSpeedMax = 5.5f;
        confetti.coneAngle = 22.0f;
        confetti.gravity = -6.0f;
        confetti.startSize = 0.13f;
        confetti.startColor = Color::FromHex(0xFF5D8F);
        confetti.startColor2 = Color::FromHex(0x5DD6FF);
        confetti.seed = 11;
        confetti.Play();
    }
    BuildShowcasePanel(scene);
}

}  // namespace engine
