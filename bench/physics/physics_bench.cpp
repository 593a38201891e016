// Physics costs per frame and per query, on a field like a match's: thousands of static foods
// and props, a hundred moving mouths.
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Each benchmark builds its own Field, a grid of colliders that stay put with kinematic trigger
// spheres circling among them, and measures one kind of work on it. The frame benchmark moves the
// mouths and then steps the world, in that order, so each step sees new positions. The two query
// benchmarks leave the field as its constructor stepped it, and draw their points and ray origins
// from a fixed seed before the timing starts.
constexpr int kStatics = 3000;
constexpr int kMovers = 100;
constexpr float kSpacing = 4.0f;
constexpr int kRow = 55;  // 55 x 55 > 3000
constexpr int kGroundLayer = 9;

struct Field {
    Scene scene;
    std::vector<Transform*> movers;

    Field() {
        scene.MakeActive();
        for (int i = 0; i < kStatics; ++i) {
            GameObject& go = scene.CreateGameObject("Static");
            // Filled row by row: i = 137 lands in column 27 of row 2, at x 108, z 8.
            go.transform().SetPosition({kSpacing * (i % kRow), 0.0f, kSpacing * (i / kRow)});
            if (i % 2 == 0) {
                auto& box = go.AddComponent<BoxCollider>();
                box.SetSize({1.5f, 1.5f, 1.5f});
                // Boxes have even i, so this alternates them: 0 is a trigger, 2 is solid. As the
                // spheres are all triggers, 750 of the 3000 statics are solid.
                box.SetIsTrigger(i % 4 == 0);
            } else {
                auto& sphere = go.AddComponent<SphereCollider>();
                sphere.SetRadius(0.8f);
                sphere.SetIsTrigger(true);
            }
            // Cuts across both shapes: 1000 statics, half of them boxes and half spheres, go on
            // the ground layer.
            go.layer = (i % 3 == 0) ? kGroundLayer : 0;
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject& go = scene.CreateGameObject("Mouth");
            go.AddComponent<Rigidbody>().SetIsKinematic(true);
            go.AddComponent<SphereCollider>().SetRadius(1.0f);
            go.GetComponent<SphereCollider>()->SetIsTrigger(true);
            movers.push_back(&go.transform());
        }
        Move(0);
        // Takes in the freshly built field outside the timed loops. The query benchmarks get no
        // other step.
        scene.Service<PhysicsWorld>().Step(1.0f / 60.0f);
    }

    // Positions depend on the frame number alone, not on the last position, so a run can be
    // repeated exactly. Each mouth circles a fixed centre at radius 6, turning 0.02 radians or
    // about 0.12 units a frame. Mover 10 has its centre at x 370 mod 220 = 150, z 530 mod 220 =
    // 90.
    void Move(int frame) {
        const float extent = kSpacing * kRow;
        for (int i = 0; i < kMovers; ++i) {
            const float angle = 0.02f * frame + 0.37f * i;
            const float cx = std::fmod(37.0f * i, extent), cz = std::fmod(53.0f * i, extent);
            movers[i]->SetPosition({cx + 6.0f * std::cos(angle), 0.0f, cz + 6.0f * std::sin(angle)});
        }
    }
};

void BM_TriggerFrame100MoversAmong3000Statics(benchmark::State& state) {
    Field field;
    PhysicsWorld& world = field.scene.Service<PhysicsWorld>();
    // The constructor has already placed the mouths for frame 0.
    int frame = 1;
    for (auto _ : state) {
        field.Move(frame++);
        world.Step(1.0f / 60.0f);
    }
    // The count after the last step, not an average over the run.
    state.counters["pairs"] = static_cast<double>(world.triggerPairCount());
}
BENCHMARK(BM_TriggerFrame100MoversAmong3000Statics)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_10000PointOverlaps(benchmark::State& state) {
    Field field;
    Random::InitState(7);
    std::vector<Vector3> points;
    for (int i = 0; i < 10000; ++i)
        points.push_back(
            {Random::Range(0.0f, kSpacing * kRow), Random::Range(-1.0f, 1.0f), Random::Range(0.0f, kSpacing * kRow)});
    std::vector<Collider*> found;
    for (auto _ : state) {
        int hits = 0;
        // Radius 0 makes this a point test. Heights run from -1 to 1, so a point at 0.9 passes
        // over the static boxes (top at 0.75) and spheres (0.8), and only a mouth can hold it.
        for (const Vector3& p : points) hits += Physics::OverlapSphereNonAlloc(p, 0.0f, found);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_10000PointOverlaps)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_1000DownwardRaycastsOnOneLayer(benchmark::State& state) {
    Field field;
    Random::InitState(11);
    std::vector<Vector3> origins;
    for (int i = 0; i < 1000; ++i)
        origins.push_back({Random::Range(0.0f, kSpacing * kRow), 50.0f, Random::Range(0.0f, kSpacing * kRow)});
    RaycastHit hit;
    for (auto _ : state) {
        int hits = 0;
        // From height 50 a ray of length 100 ends at -50, well past the field at 0. The mask has
        // one bit per layer, here 1 << 9 = 512.
        for (const Vector3& o : origins) hits += Physics::Raycast(o, Vec3::down, hit, 100.0f, 1u << kGroundLayer);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_1000DownwardRaycastsOnOneLayer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
