// Frame submission cost on the CPU: 3,000 models of 3 to 6 parts each, culled, batched and handed
// to the null backend, which counts the draw calls a GPU backend would make.
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Each benchmark builds its own World before the timing loop, so scene construction stays out of
// the measured time, then calls RenderNow once per iteration. The static case submits an unchanged
// scene; the moving case first turns every model root, so its time also includes those transform
// writes. Both end in Report, which turns the backend's figures into counters.
constexpr int kModels = 3000;

struct World {
    Scene scene;
    std::shared_ptr<NullRenderBackend> backend = std::make_shared<NullRenderBackend>();
    std::vector<Transform*> roots;

    World() {
        scene.MakeActive();
        Screen::SetSize(540, 960);
        // Reseeding in the constructor gives both benchmarks the same part counts, meshes and
        // colours, so their times can be compared.
        Random::InitState(7);
        Renderer& renderer = scene.Service<Renderer>();
        renderer.SetBackend(backend);
        GameObject& cam = scene.CreateGameObject("Camera");
        cam.tag = "MainCamera";
        Camera& camera = cam.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 50.0f;
        camera.farClipPlane = 400.0f;
        const Quaternion look = EulerDegrees(50, 0, 0);
        // Stepping back 150 units along the view direction keeps the origin, where the grid is
        // centred, in the middle of the view and well inside the far plane of 400.
        cam.transform().SetPositionAndRotation(-(look * Vec3::forward) * 150.0f, look);
        GameObject& sun = scene.CreateGameObject("Sun");
        sun.transform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();

        const int side = 55;
        for (int i = 0; i < kModels; ++i) {
            GameObject& go = scene.CreateGameObject("Model");
            // Integer division centres the 55-wide grid: column and row indices run from -27 to
            // 27, so model 0 lands at (-37.8, 0, -37.8). The last row holds only 30 models.
            go.transform().SetPosition(
                {static_cast<float>(i % side - side / 2) * 1.4f, 0.0f, static_cast<float>(i / side - side / 2) * 1.4f});
            Model& model = go.AddComponent<Model>();
            const int parts = Random::Range(3, 7);
            for (int p = 0; p < parts; ++p) {
                Model::Part part;
                part.mesh = static_cast<PrimitiveType>(Random::Range(0, 8));
                part.color = Color(Random::Value(), Random::Value(), Random::Value());
                part.position = {0.0f, 0.3f * static_cast<float>(p), 0.0f};
                part.scale = Vector3(0.5f);
                model.parts.push_back(part);
            }
            model.Build();
            roots.push_back(&go.transform());
        }
    }
};

void Report(benchmark::State& state, const World& world) {
    // These are the figures of the last frame, not a sum over iterations, so at least one
    // RenderNow must come first.
    const RenderStats& stats = world.backend->lastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["instances"] = static_cast<double>(stats.instances);
}

void BM_SubmitStaticModels(benchmark::State& state) {
    World world;
    Renderer& renderer = world.scene.Service<Renderer>();
    for (auto _ : state) renderer.RenderNow();
    Report(state, world);
}
BENCHMARK(BM_SubmitStaticModels)->Unit(benchmark::kMillisecond);

void BM_SubmitMovingModels(benchmark::State& state) {
    World world;
    Renderer& renderer = world.scene.Service<Renderer>();
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        // Each iteration adds 1.5 degrees (90 / 60), so the roots have a new rotation every frame.
        for (Transform* root : world.roots) root->SetEulerAngles({0.0f, t * 90.0f, 0.0f});
        renderer.RenderNow();
    }
    Report(state, world);
}
BENCHMARK(BM_SubmitMovingModels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
