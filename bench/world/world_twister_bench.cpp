// The wrapper's object pass over a match-sized registry: 5,000 objects on a 160 x 160 field, a
// few of them beyond half a period each frame (the player walking).
#include "config/static_data.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "world/world_twister.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WorldTwisterObjectPass(benchmark::State& state) {
    engine::Scene scene;
    scene.MakeActive();
    engine::Random::InitState(3);
    WorldTwister& twister = scene.CreateGameObject("WorldTwister").AddComponent<WorldTwister>();
    engine::Transform& player = scene.CreateGameObject("Player").transform();
    twister.Initialize(&player, {160.0f, 1.0f, 160.0f}, {});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = scene.CreateGameObject("Object").transform();
        t.SetPosition({engine::Random::Range(-80.0f, 80.0f), 0.0f, engine::Random::Range(-80.0f, 80.0f)});
        twister.RegisterTwister(t);
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.2f;  // the player walks, so objects behind it wrap now and then
        player.SetPosition({x, 0.0f, 0.0f});
        twister.UpdateTwisters();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WorldTwisterObjectPass)
    ->Arg(5000)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
