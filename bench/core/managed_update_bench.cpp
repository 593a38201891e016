// Per-frame cost of the managed update: one pass of the registry over N eaters.
#include "core/application_event_manager.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

namespace {

struct CountingEater : ApplicationBehaviour {
    int calls = 0;
    void ManagedUpdate() override { benchmark::DoNotOptimize(++calls); }
};

void BM_ManagedUpdatePass(benchmark::State& state) {
    engine::Scene scene;
    scene.MakeActive();
    auto& manager = scene.CreateGameObject("Registry").AddComponent<ApplicationEventManager>();
    for (int i = 0; i < state.range(0); ++i) scene.CreateGameObject("Eater").AddComponent<CountingEater>();
    for (auto _ : state) manager.RunManagedUpdates();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ManagedUpdatePass)->Arg(1000)->Arg(10000);

// The same pass while one eater in a hundred is disabled and enabled again each frame, as eaten
// food is replaced: the cost of the holes and of compacting them.
void BM_ManagedUpdateWithChurn(benchmark::State& state) {
    engine::Scene scene;
    scene.MakeActive();
    auto& manager = scene.CreateGameObject("Registry").AddComponent<ApplicationEventManager>();
    std::vector<CountingEater*> eaters;
    for (int i = 0; i < state.range(0); ++i)
        eaters.push_back(&scene.CreateGameObject("Eater").AddComponent<CountingEater>());
    std::size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < state.range(0) / 100; ++k) {
            CountingEater* e = eaters[next++ % eaters.size()];
            e->SetEnabled(false);
            e->SetEnabled(true);
        }
        manager.RunManagedUpdates();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ManagedUpdateWithChurn)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
