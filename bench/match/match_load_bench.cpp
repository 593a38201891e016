// A whole match: the five loading steps of a Classic level-0 match from the game scene (goal:
// under 50 ms together), and one simulated minute of a Classic match with 20 bots and the
// biome's full food count (wall time and per-frame cost percentiles).
#include "runner/game_components.h"
#include "runner/match_loader_hooks.h"
#include "engine/nav/nav_mesh_agent.h"
#include "movement/player_camera.h"
#include "bots/bot_components.h"
#include "config/config_levels.h"
#include "config/core_components.h"
#include "config/static_data.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/audio_components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_components.h"
#include "match/food_object.h"
#include "match/food_spawner.h"
#include "match/match_components.h"
#include "match/match_hooks.h"
#include "match/match_session.h"
#include "movement/movement_components.h"
#include "world/world_components.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

namespace {

// Both benchmarks drive a real match session on the game scene: one loads the match again and
// again, the other plays it frame by frame. GameSceneSetup first puts the process-wide state
// (files, prefs, time, random, input, static data, hooks) into a known start and then loads the
// scene; its destructor takes this down again. A match is loaded before it is started, and shut
// down before the same session loads another.
struct GameSceneSetup {
    GameSceneSetup() {
        folder = std::filesystem::temp_directory_path() / "gobblehog-bench-match-load";
        std::filesystem::create_directories(folder);
        engine::Log::SetEnabled(false);
        engine::Files::SetDataFolder(folder);
        engine::Prefs::SetFile({});
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        engine::Time::Reset();
        // A fixed seed, so each setup starts from the same random sequence.
        engine::Random::InitState(1);
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
        StaticData::ResetForTesting();
        MatchHooks::ResetAll();
        RegisterGameComponents();
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
        engine::SceneManager::SetBuildScenes({"Scenes/Game"});
        // Index 0 is the only entry of the list set just above.
        engine::SceneManager::LoadSceneImmediate(0);
    }
    ~GameSceneSetup() {
        // The scene goes first, while the static data and the data folder its objects may use
        // still stand.
        scene.reset();
        MatchHooks::ResetAll();
        StaticData::ResetForTesting();
        engine::Prefs::Reset();
        engine::Files::SetDataFolder({});
        std::filesystem::remove_all(folder);
        engine::Log::SetEnabled(true);
    }
    std::filesystem::path folder;
    std::unique_ptr<engine::Scene> scene;
    // Destroyed only after the destructor's body has run, so the scene is already gone by then.
    MatchSession session;
};

void BM_FiveLoadingSteps(benchmark::State& state) {
    GameSceneSetup game;
    double steps[FoodSpawner::LOADING_STEPS] = {};
    int runs = 0;
    for (auto _ : state) {
        game.session.BeginLoading(GameMode::Classic, 0);
        for (int step = 0; step < FoodSpawner::LOADING_STEPS; ++step) {
            const auto begin = std::chrono::steady_clock::now();
            game.session.StepLoading();
            // Adds up over the runs. BeginLoading falls outside these clocks but inside the
            // benchmark's own time, so the steps do not add up to the whole reported time.
            steps[step] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        }
        ++runs;
        // Clearing the old match is kept out of the reported time, yet it has to finish before the
        // next BeginLoading.
        state.PauseTiming();
        game.session.ShutDown();
        game.scene->Tick(1.0 / 60.0);  // the shutdown's destruction happens at the end of a frame
        state.ResumeTiming();
    }
    // Averages over the runs: 10 ms in the first and 2 ms in the other four would give 18 / 5 =
    // 3.6 ms, so a slow first load raises the figure.
    for (int step = 0; step < FoodSpawner::LOADING_STEPS; ++step)
        state.counters["step" + std::to_string(step) + "_ms"] = steps[step] / std::max(runs, 1);
}
BENCHMARK(BM_FiveLoadingSteps)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ClassicMinuteWith20Bots(benchmark::State& state) {
    GameSceneSetup game;
    // Has to be set before LoadMatch. The setup's destructor resets the static data afterwards.
    StaticData::Levels()->infos[0].botsAmount = 20;
    game.session.LoadMatch(GameMode::Classic, 0);
    game.session.StartMatch();
    std::vector<double> frames;
    frames.reserve(3600);
    for (auto _ : state) {
        // 3600 steps of 1/60 s make the minute, however long each frame really takes.
        for (int frame = 0; frame < 3600; ++frame) {
            engine::Input::BeginFrame();
            const auto begin = std::chrono::steady_clock::now();
            game.scene->Tick(1.0 / 60.0);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    // Picks from the sorted list: with 3600 frames, p = 0.99 gives index 3564, and the min keeps p
    // = 1 on the last index, 3599. It needs at least one frame, as size() - 1 would wrap on an
    // empty list.
    auto at = [&](double p) {
        return frames[std::min(frames.size() - 1, static_cast<std::size_t>(p * frames.size()))];
    };
    state.counters["frame_p50_ms"] = at(0.5);
    state.counters["frame_p99_ms"] = at(0.99);
    state.counters["frame_max_ms"] = frames.back();
    state.counters["bots"] = game.session.spawner().TotalBotFoods();
    state.counters["food"] = static_cast<double>(game.scene->FindObjectsOfType<FoodObject>().size());
}
// A second iteration would carry on with the same match and mix its later frames into the
// percentiles.
BENCHMARK(BM_ClassicMinuteWith20Bots)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
