// One crowd update of 60 walkers on a tiled ground, with targets that keep changing. Walkers start
// and aim on land only, so nothing is refused and nothing is logged while the loop is timed.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface_tile.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr float kTile = 20.0f;
constexpr int kTiles = 10;  // 10 x 10, a few of them water
constexpr int kAgents = 60;

bool Walkable(int tile) { return tile % 7 != 3; }

void BM_Crowd60AgentsChangingTargets(benchmark::State& state) {
    Scene scene;
    scene.MakeActive();
    NavMeshWorld& world = scene.Service<NavMeshWorld>();
    NavMeshSettings settings;
    settings.tileSize = {kTile, kTile};
    world.Configure(settings);
    for (int i = 0; i < kTiles * kTiles; ++i) {
        GameObject& go = scene.CreateGameObject("Tile");
        go.transform().SetPosition({kTile * (i % kTiles), 0.0f, kTile * (i / kTiles)});
        auto& surface = go.AddComponent<NavMeshSurfaceTile>();
        surface.SetCenter({kTile / 2, 0.0f, kTile / 2});
        surface.SetSize({kTile, kTile});
        surface.SetWalkable(Walkable(i));
    }
    Random::InitState(3);
    std::vector<int> land;
    for (int i = 0; i < kTiles * kTiles; ++i)
        if (Walkable(i)) land.push_back(i);
    // A point inside a land tile, away from its edges.
    auto onLand = [&](int tile, float u, float v) {
        return Vector3(kTile * (static_cast<float>(tile % kTiles) + 0.1f + 0.8f * u), 0.0f,
                       kTile * (static_cast<float>(tile / kTiles) + 0.1f + 0.8f * v));
    };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject& go = scene.CreateGameObject("Walker");
        go.transform().SetPosition(onLand(land[static_cast<std::size_t>(i) % land.size()], 0.5f, 0.5f));
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.SetSpeed(8.0f);
        agents.push_back(&agent);
    }
    int frame = 0;
    for (auto _ : state) {
        // Each agent gets a new target every 60 frames, a few of them each frame.
        for (int i = frame % 60; i < kAgents; i += 60)
            agents[i]->SetDestination(onLand(land[static_cast<std::size_t>(Random::Range(0, static_cast<int>(land.size())))],
                                             Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f)));
        world.Update(1.0f / 60.0f);
        ++frame;
    }
}
BENCHMARK(BM_Crowd60AgentsChangingTargets)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
