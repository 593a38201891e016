/*
 * Runs whole frames through the renderer with a backend that draws nothing, then reads back what
 * would have been drawn. A test fills the scene, ticks it once, and compares the backend's
 * statistics and the renderer's last frame with counts worked out from the objects. Batching,
 * culling, shadows, particles, the overlay and camera order are covered this way. Objects must be
 * in place before the tick, since the frame is built during it.
 */
#include "engine/render/renderer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_draw_list.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Screen::SetSize(540, 960);
        scene.MakeActive();
        renderer = &scene.Service<Renderer>();
        renderer->SetBackend(backend);
        GameObject& cam = scene.CreateGameObject("Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<Camera>();
        camera->orthographic = true;
        // At 540 by 960 the view reaches 10 up and down and 5.625 to either side; the positions in
        // the tests depend on these limits.
        camera->orthographicSize = 10.0f;
        cam.transform().SetPosition({0, 0, -20});
    }
    /// A model of three parts: two spheres and a box, each a different colour.
    GameObject& Thing(Vector3 at, Color tint) {
        GameObject& go = scene.CreateGameObject("Thing");
        go.transform().SetPosition(at);
        Model& model = go.AddComponent<Model>();
        Model::Part a, b, c;
        a.mesh = b.mesh = PrimitiveType::Sphere;
        c.mesh = PrimitiveType::Box;
        a.color = tint;
        b.color = Color::White();
        c.color = tint * 0.5f;
        b.position = {0, 1, 0};
        model.parts = {a, b, c};
        // The parts are set in code, so Build has to be called to create their renderers.
        model.Build();
        return go;
    }
    Scene scene;
    std::shared_ptr<NullRenderBackend> backend = std::make_shared<NullRenderBackend>();
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

// The things form five rows of ten, with x from -5 to 4 and y from -2 to 2, all inside the view.
// Fifty things with two spheres and a box give 100 + 50 = 150 instances, and their many colours
// must not split the two batches.
TEST_F(RendererTest, PartsShareBatchesByMeshWhateverTheirColour) {
    for (int i = 0; i < 50; ++i)
        Thing({static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 2.0f, 0},
              Color(0.1f * float(i % 10), 0.5f, 0.2f));
    scene.Tick(1.0 / 60.0);
    EXPECT_EQ(backend->framesRendered(), 1);
    const RenderStats& stats = backend->lastStats();
    EXPECT_EQ(stats.passes, 1);
    EXPECT_EQ(stats.batches, 2);  // spheres, boxes
    EXPECT_EQ(stats.instances, 150u);
    const auto& batches = renderer->lastFrame().passes[0].batches;
    std::size_t spheres = 0;
    // Comparing pointers works because Primitives::Get returns the same cached mesh that the parts
    // use.
    for (const DrawBatch& b : batches)
        if (b.mesh == Primitives::Get(PrimitiveType::Sphere).get()) spheres = b.count;
    EXPECT_EQ(spheres, 100u);
}

TEST_F(RendererTest, OffscreenDisabledAndMaskedRenderersAreNotDrawn) {
    Thing({0, 0, 0}, Color::Red());
    Thing({500, 0, 0}, Color::Red());                 // far off screen
    Thing({0, 0, 0}, Color::Red()).SetActive(false);  // inactive
    GameObject& hidden = Thing({1, 0, 0}, Color::Red());
    // The renderers sit on the child objects, so the layer has to be set there.
    for (Transform* child : hidden.transform().children()) child->gameObject().layer = 5;
    camera->cullingMask = ~(1u << 5);
    scene.Tick(1.0 / 60.0);
    // Of twelve renderers, three belong to the inactive thing, three are out of view and three are
    // masked, which leaves the first thing's three. The culled and masked ones remain registered,
    // hence nine below.
    EXPECT_EQ(backend->lastStats().instances, 3u);
    EXPECT_EQ(renderer->meshRendererCount(), 9u);  // the inactive one unregistered itself
}

TEST_F(RendererTest, TransparentAndUnlitMaterialsGetTheirOwnBatchesAfterOpaque) {
    GameObject& a = scene.CreateGameObject("Glass");
    MeshRenderer& glass = a.AddComponent<MeshRenderer>();
    glass.mesh = Primitives::Get(PrimitiveType::Box);
    glass.material.blend = BlendMode::Transparent;
    GameObject& b = scene.CreateGameObject("Box");
    b.AddComponent<MeshRenderer>().mesh = Primitives::Get(PrimitiveType::Box);
    GameObject& c = scene.CreateGameObject("Glow");
    MeshRenderer& glow = c.AddComponent<MeshRenderer>();
    glow.mesh = Primitives::Get(PrimitiveType::Box);
    glow.material.unlit = true;
    scene.Tick(1.0 / 60.0);
    const auto& batches = renderer->lastFrame().passes[0].batches;
    ASSERT_EQ(batches.size(), 3u);
    // The glass was created first and shares its mesh with the others, so its place at the end
    // comes from the blend mode and not from creation order.
    EXPECT_EQ(batches.back().blend, BlendMode::Transparent);
}

TEST_F(RendererTest, ShadowCastersAndDrawCallsIncludeTheShadowPass) {
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    // The light keeps its defaults; the checks below need those to include being enabled and
    // casting shadows.
    sun.AddComponent<Light>();
    for (int i = 0; i < 10; ++i) Thing({static_cast<float>(i), 0, 0}, Color::Red());
    scene.Tick(1.0 / 60.0);
    const RenderFrame& frame = renderer->lastFrame();
    EXPECT_TRUE(frame.light.enabled);
    EXPECT_TRUE(frame.light.shadows);
    EXPECT_EQ(frame.shadowBatches.size(), 2u);
    // Spheres and boxes make two batches, drawn once for the shadow map and once for the camera.
    EXPECT_EQ(backend->lastStats().drawCalls, 4);
    // Everything the camera sees lies inside the shadow map's box.
    const FrustumPlanes planes = ExtractFrustumPlanes(frame.light.shadowViewProjection);
    // This box spans x from 4.5 to 5.5, just inside the camera's edge at 5.625, so it tests the
    // shadow box near the border of the view.
    EXPECT_TRUE(TestPlanesAABB(planes, Bounds({5, 0, 0}, Vec3::one)));
}

TEST_F(RendererTest, ParticlesAndOverlayAreCounted) {
    GameObject& go = scene.CreateGameObject("Sparks");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.gravity = 0.0f;
    ps.burstCount = 12;
    ps.Play();
    ui::UiDrawList list;
    list.vertices.resize(4);
    // Two triangles share the diagonal from 0 to 2, so four vertices are enough for the quad.
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({nullptr, 0, 6, false, {}});
    // The lambda hands out the address of a local list, so the list must outlive the tick. The
    // frame keeps that same pointer, as the last check shows.
    renderer->SetOverlaySource([&] { return &list; });
    scene.Tick(1.0 / 60.0);
    EXPECT_EQ(backend->lastStats().instances, 12u);
    EXPECT_EQ(backend->lastStats().overlayCommands, 1);
    EXPECT_EQ(renderer->lastFrame().overlay, &list);
}

TEST_F(RendererTest, CamerasDrawInDepthOrderAndMainIsTheTaggedOne) {
    GameObject& ui = scene.CreateGameObject("Overlay camera");
    Camera& second = ui.AddComponent<Camera>();
    // The lower depth draws first, so this camera takes pass 0 although it was created after the
    // main one.
    second.depth = -1.0f;
    second.clearFlags = CameraClearFlags::Nothing;
    scene.Tick(1.0 / 60.0);
    ASSERT_EQ(renderer->lastFrame().passes.size(), 2u);
    EXPECT_FALSE(renderer->lastFrame().passes[0].clear);
    // The main camera is found by its tag; neither draw order nor the name decides it.
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(renderer->lastFrame().passes[1].clearColor, renderer->environment.skyColor);
}

// Cameras drawn over the UI come after every other camera whatever their depth, and only they
// are marked so; the backend puts the overlay between the two groups.
TEST_F(RendererTest, CamerasOverTheUiComeLastInDepthOrder) {
    // The return type is written out because a plain lambda would deduce Camera and return a copy
    // instead of the scene's own component.
    auto add = [&](const char* name, float depth, bool overUi) -> Camera& {
        Camera& c = scene.CreateGameObject(name).AddComponent<Camera>();
        c.depth = depth;
        c.drawOverUi = overUi;
        c.clearFlags = CameraClearFlags::Nothing;
        return c;
    };
    // By depth alone Preview and Badge would come first. Drawing over the UI is compared before
    // depth, and then -7 goes before -5, so Badge is third and Preview last, the reverse of their
    // creation.
    Camera& preview = add("Preview", -5.0f, true);
    add("Background", 3.0f, false);
    Camera& badge = add("Badge", -7.0f, true);
    scene.Tick(1.0 / 60.0);
    const auto& passes = renderer->lastFrame().passes;
    ASSERT_EQ(passes.size(), 4u);
    const std::vector<bool> overUi = {passes[0].overUi, passes[1].overUi, passes[2].overUi, passes[3].overUi};
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_EQ(overUi, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(renderer->cameras()[2], &badge);
    EXPECT_EQ(renderer->cameras()[3], &preview);
    EXPECT_FALSE(passes[3].clear);  // Nothing: only depth is cleared, the UI stays around the pig
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RendererTest, ScreenshotWithoutPixelsFailsAndSaysWhy) {
    scene.Tick(1.0 / 60.0);
    // Capturing starts after the tick, so the message must come from the screenshot call itself.
    LogCapture log;
    EXPECT_FALSE(renderer->Screenshot(::testing::TempDir() + "none.png"));
    EXPECT_TRUE(log.Contains("no pixels"));
}
