// The five loading steps of a Classic match, per biome, cold (the first match of a fresh process:
// nothing read, parsed or built yet) and warm (the same match loaded again). Each biome runs in a
// child process of its own, forked before anything was loaded, so every cold figure is truly
// cold whatever ran before it. Counters: step<N>_cold_ms / step<N>_warm_ms, the slowest step of
// each, and the game scene's own load.
//   level 0 Farm, 1 Park, 2 City, 3 Xmas, 4 Beach, 5 Suburban
#include "support/game_bench.h"

#include "match/food_spawner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace {

constexpr int kSteps = FoodSpawner::LOADING_STEPS;
struct Timings {
    double scene = 0.0;
    std::array<double, kSteps> cold{};
    std::array<double, kSteps> warm{};
    bool ok = false;      // the cold load ran
    bool warmOk = false;  // and the warm one after it
};

double Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

std::array<double, kSteps> LoadSteps(bench::GameScene& game, int level) {
    std::array<double, kSteps> steps{};
    game.session.BeginLoading(GameMode::Classic, level);
    for (int step = 0; step < kSteps; ++step) {
        const auto begin = std::chrono::steady_clock::now();
        game.session.StepLoading();
        steps[static_cast<std::size_t>(step)] = Ms(begin);
    }
    return steps;
}

Timings MeasureInChild(int level) {
    int fds[2];
    Timings t;
    if (pipe(fds) != 0) return t;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Timings mine;
        const auto begin = std::chrono::steady_clock::now();
        bench::GameScene game;
        mine.scene = Ms(begin);
        mine.cold = LoadSteps(game, level);
        mine.ok = true;
        // Sent now too, so a failure in what follows still leaves the cold figures.
        if (write(fds[1], &mine, sizeof mine) != static_cast<ssize_t>(sizeof mine)) _exit(1);
        game.session.ShutDown();
        game.scene->Tick(1.0 / 60.0);  // the shutdown's destruction happens at the end of a frame
        mine.warm = LoadSteps(game, level);
        mine.warmOk = true;
        const ssize_t written = write(fds[1], &mine, sizeof mine);
        _exit(written == static_cast<ssize_t>(sizeof mine) ? 0 : 1);
    }
    close(fds[1]);
    if (child > 0) {
        Timings received;
        while (read(fds[0], &received, sizeof received) == static_cast<ssize_t>(sizeof received)) t = received;
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(fds[0]);
    return t;
}

void BM_ColdLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Timings t;
    for (auto _ : state) t = MeasureInChild(level);
    if (!t.ok) {
        state.SkipWithError("the child process failed");
        return;
    }
    double coldMax = 0.0, warmMax = 0.0;
    for (int step = 0; step < kSteps; ++step) {
        const std::size_t i = static_cast<std::size_t>(step);
        state.counters["step" + std::to_string(step) + "_cold_ms"] = t.cold[i];
        if (t.warmOk) state.counters["step" + std::to_string(step) + "_warm_ms"] = t.warm[i];
        coldMax = std::max(coldMax, t.cold[i]);
        warmMax = std::max(warmMax, t.warm[i]);
    }
    state.counters["slowest_cold_ms"] = coldMax;
    if (t.warmOk) state.counters["slowest_warm_ms"] = warmMax;
    state.counters["warm_failed"] = t.warmOk ? 0 : 1;
    state.counters["game_scene_ms"] = t.scene;
}
BENCHMARK(BM_ColdLoad)->ArgName("level")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
