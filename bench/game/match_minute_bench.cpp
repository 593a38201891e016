// Simulated minutes of whole matches, frame by frame (the scene's frame alone, no sampling):
//   ClassicFood/N    a Classic minute on level 0 with N foods and 20 moving bots
//   ClassicBots/N    a Classic minute on level 0 with the biome's full food and N moving bots
//   BiomeMinute/L    a Classic minute of level L (0 Farm, 4 Beach) with 20 moving bots
//   RunawayPig/M     M minutes of a pig with no target that does not melt, fed to 3,000 mass at
//                    the start, eating its way through 2,000 foods (it swallows crowds from the
//                    first seconds)
// Counters: frame percentiles and the worst frame in ms (wall, and cpu_* in thread CPU time), x_realtime (game seconds per wall
// second of frames), food and bots at the end; the runaway pig adds its final mass and the most
// foods eaten in one frame.
// Environment: GOBBLEHOG_BENCH_SECONDS shortens every run; GOBBLEHOG_BENCH_SLOW_MS lists the frames
// over that many ms; under callgrind (--collect-atstart=no) the first frame, and the second from
// frame GOBBLEHOG_BENCH_PROFILE_FROM, are dumped as profiles of their own.
#include "support/game_bench.h"

#include "config/config_food.h"
#include "config/config_levels.h"
#include "match/food_object.h"
#include "match/food_spawner.h"
#include "match/player_food.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

struct MinuteSetup {
    int level = 0;
    int foods = -1;  // -1: the biome's own amount
    int bots = 20;
    bool noTarget = false;
    bool steer = true;
    int headStart = 0;  // nutrition fed to the pig before the first frame
};

// Grows the pig through the real bite (mass, scale, camera) by feeding it one made-up food.
void Feed(engine::Scene& scene, int nutrition) {
    PlayerFood* pig = PlayerSystems::Food();
    if (!pig || nutrition <= 0) return;
    engine::GameObject& go = scene.CreateGameObject("Feast");
    FoodObject& feast = go.AddComponent<FoodObject>();
    feast.mass = 0;
    feast.nutrition = nutrition;
    feast.spawnId = -1;  // no unit of the biome: nothing to count down
    pig->Consume(feast);
}

void RunMinutes(benchmark::State& state, const MinuteSetup& setup, int minutes) {
    bench::GameScene game;
    BotMovement::isGameplayShown = [] { return true; };
    if (setup.foods >= 0) StaticData::Food()->totalFoodAmount = setup.foods;
    auto& info = StaticData::Levels()->infos[static_cast<std::size_t>(setup.level)];
    info.botsAmount = setup.bots;
    if (setup.noTarget) {
        info.limitMass = INT_MAX / 4;
        // Without melting the fed pig keeps its size and grows on: the big-pig case this measures.
        info.playerMassHalfLife = 0;
    }
    game.StartClassic(setup.level);
    Feed(*game.scene, setup.headStart);
    // GOBBLEHOG_BENCH_SECONDS shortens every run (for counting instructions under callgrind).
    int frameCount = 3600 * minutes;
    if (const char* seconds = std::getenv("GOBBLEHOG_BENCH_SECONDS"))
        frameCount = std::min(frameCount, std::max(1, std::atoi(seconds)) * 60);
    // GOBBLEHOG_BENCH_SLOW_MS lists every frame over that many ms (wall or CPU) on stderr.
    const char* slow = std::getenv("GOBBLEHOG_BENCH_SLOW_MS");
    const double slowMs = slow ? std::atof(slow) : 0.0;
    const char* from = std::getenv("GOBBLEHOG_BENCH_PROFILE_FROM");
    const int profileFrom = from ? std::atoi(from) : 0;
    std::vector<double> frames, cpu;
    frames.reserve(static_cast<std::size_t>(frameCount));
    cpu.reserve(static_cast<std::size_t>(frameCount));
    int mostEatenInAFrame = 0;
    double wall = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frameCount && game.session.End() != MatchEnd::Eaten; ++frame) {
            const std::size_t before = game.scene->LiveObjectsOfType<FoodObject>().size();
            frames.push_back(game.Frame(setup.steer));
            cpu.push_back(game.lastCpuMs);
            // Under callgrind the first frame, which starts everything, gets a profile of its own,
            // and so do the frames from GOBBLEHOG_BENCH_PROFILE_FROM for a second.
            if (frame == 0 || frame + 1 == profileFrom) CALLGRIND_DUMP_STATS_AT("before");
            if (profileFrom > 0 && frame == profileFrom + 59) CALLGRIND_DUMP_STATS_AT("profiled second");
            const std::size_t after = game.scene->LiveObjectsOfType<FoodObject>().size();
            if (before > after) mostEatenInAFrame = std::max(mostEatenInAFrame, static_cast<int>(before - after));
            if (slowMs > 0.0 && (frames.back() > slowMs || cpu.back() > slowMs)) {
                const PlayerFood* pig = PlayerSystems::Food();
                std::fprintf(stderr, "slow frame %d: %.1f ms wall, %.1f ms cpu, pig mass %d, %d foods left, %d eaten\n",
                             frame, frames.back(), cpu.back(), pig ? pig->mass : 0, static_cast<int>(after),
                             before > after ? static_cast<int>(before - after) : 0);
            }
        }
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    if (!frames.empty()) {
        state.counters["first_frame_ms"] = frames.front();
        // Where the worst frame fell, and the worst after the first (which starts everything).
        const auto worst = std::max_element(cpu.begin(), cpu.end());
        state.counters["cpu_max_frame"] = static_cast<double>(worst - cpu.begin());
        if (cpu.size() > 1) state.counters["cpu_max_after_first_ms"] = *std::max_element(cpu.begin() + 1, cpu.end());
    }
    bench::ReportFrames(state, frames, wall);
    bench::ReportCpu(state, cpu);
    state.counters["food"] = static_cast<double>(game.scene->LiveObjectsOfType<FoodObject>().size());
    state.counters["bots"] = game.session.spawner().TotalBotFoods();
    state.counters["seconds"] = static_cast<double>(frames.size()) / 60.0;
    if (PlayerFood* pig = PlayerSystems::Food()) state.counters["pig_mass"] = pig->mass;
    if (setup.noTarget) state.counters["most_eaten_in_a_frame"] = mostEatenInAFrame;
    state.counters["eaten"] = game.session.End() == MatchEnd::Eaten ? 1 : 0;
}

void BM_ClassicFood(benchmark::State& state) {
    RunMinutes(state, {.foods = static_cast<int>(state.range(0))}, 1);
}
BENCHMARK(BM_ClassicFood)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ClassicBots(benchmark::State& state) {
    RunMinutes(state, {.bots = static_cast<int>(state.range(0))}, 1);
}
BENCHMARK(BM_ClassicBots)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BiomeMinute(benchmark::State& state) {
    RunMinutes(state, {.level = static_cast<int>(state.range(0))}, 1);
}
BENCHMARK(BM_BiomeMinute)->ArgName("level")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RunawayPig(benchmark::State& state) {
    RunMinutes(state, {.foods = 2000, .noTarget = true, .headStart = 3000}, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RunawayPig)->ArgName("minutes")->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
