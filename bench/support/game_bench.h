#pragma once
// Whole-match benchmarks share this: the game scene set up as the game does at start-up (log off,
// a throw-away data folder, fixed seed), a match loaded through the real loading steps, and one
// frame driven the way the headless runner drives it: the autopilot's finger between frames, the
// scene's frame timed alone. Bots are released as the gameplay screen releases them.
#include "bots/bot_movement.h"
#include "config/config_player.h"
#include "config/static_data.h"
#include "core/game_mode.h"
#include "core/time_utility.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "match/match_hooks.h"
#include "match/match_session.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "movement/player_camera.h"
#include "runner/autopilot.h"
#include "runner/game_components.h"
#include "engine/scene/component.h"
#include "movement/player_movement.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

/// The whole screen steers the pig, as the gameplay screen's touch surface does.
class BenchTouchArea final : public engine::Behaviour {
public:
    void Update() override {
        PlayerMovement* movement = PlayerMovement::Find(false);
        if (!movement) return;
        if (engine::Input::GetMouseButtonDown(0)) movement->SetIsControlled(true);
        if (engine::Input::GetMouseButtonUp(0)) movement->SetIsControlled(false);
    }
};

struct GameScene {
    GameScene() {
        folder = std::filesystem::temp_directory_path() / ("gobblehog-bench-game-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Log::SetEnabled(false);
        engine::Files::SetDataFolder(folder);
        engine::Prefs::SetFile({});
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        engine::Time::Reset();
        engine::Random::InitState(1);
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
        StaticData::ResetForTesting();
        MatchHooks::ResetAll();
        RegisterGameComponents();
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
        engine::SceneManager::SetBuildScenes({"Scenes/Game"});
        engine::SceneManager::LoadSceneImmediate(0);
        // The benchmarks time the match alone: without the windows, nothing leads to the menu
        // (whose clean-up would take the match down) and the pointer steers the pig directly.
        if (engine::GameObject* ui = scene->FindRoot("UI")) scene->DestroyImmediate(*ui);
    }
    ~GameScene() {
        autopilot.Release();
        BotMovement::isGameplayShown = nullptr;
        scene.reset();
        MatchHooks::ResetAll();
        StaticData::ResetForTesting();
        engine::Prefs::Reset();
        engine::Files::SetDataFolder({});
        std::filesystem::remove_all(folder);
        engine::Log::SetEnabled(true);
    }

    /// Loads and starts a Classic match with the pointer wired to the pig, as the runner does:
    /// time stands still while the loading screen takes a step a frame, and the screen before
    /// play shows a frame, so what starts with the match (components' Start, the first look-ups)
    /// happens behind those screens, as in the game. None of these frames is timed.
    void StartClassic(int level) {
        TimeUtility::Stop();
        session.BeginLoading(GameMode::Classic, level);
        while (!session.StepLoading()) scene->Tick(1.0 / 60.0);
        if (!scene->FindObjectOfType<BenchTouchArea>())
            scene->CreateGameObject("BenchTouchArea").AddComponent<BenchTouchArea>();
        scene->Tick(1.0 / 60.0);
        session.StartMatch();
    }

    /// One frame: the finger moves (untimed), then the scene's frame, timed; returns milliseconds
    /// of wall time. The frame's CPU time on this thread goes to lastCpuMs: on a busy machine it
    /// is the steadier figure to compare.
    double Frame(bool steer) {
        engine::Input::BeginFrame();
        if (steer) Steer();
        const double cpuBegin = ThreadCpuMs();
        const auto begin = std::chrono::steady_clock::now();
        // Under callgrind --collect-atstart=no, only the frames are counted (a load-proof figure).
        CALLGRIND_TOGGLE_COLLECT;
        scene->Tick(1.0 / 60.0);
        CALLGRIND_TOGGLE_COLLECT;
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        lastCpuMs = ThreadCpuMs() - cpuBegin;
        return wall;
    }

    static double ThreadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }

    void Steer() {
        PlayerFood* pig = PlayerSystems::Food();
        if (!pig) return;
        float view = 30.0f;
        if (PlayerCamera* playerCamera = PlayerCamera::Instance())
            if (const engine::Camera* camera = playerCamera->camera.Get(); camera && camera->orthographic)
                view = std::max(view, camera->orthographicSize * std::max(1.0f, camera->aspect()));
        autopilot.Drive(autopilot.Decide(*pig, view), StaticData::Player()->joystickSize);
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Scene> scene;
    MatchSession session;
    Autopilot autopilot;
    double lastCpuMs = 0.0;
};

/// Frame-time percentiles as benchmark counters.
inline void ReportFrames(benchmark::State& state, std::vector<double> frames, double wallSeconds) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    auto at = [&](double p) { return frames[std::min(frames.size() - 1, static_cast<std::size_t>(p * frames.size()))]; };
    state.counters["frame_p50_ms"] = at(0.5);
    state.counters["frame_p99_ms"] = at(0.99);
    state.counters["frame_max_ms"] = frames.back();
    state.counters["frames_over_16ms"] = static_cast<double>(
        frames.end() - std::upper_bound(frames.begin(), frames.end(), 16.0));
    double sum = 0.0;
    for (double f : frames) sum += f;
    state.counters["frame_mean_ms"] = sum / static_cast<double>(frames.size());
    state.counters["x_realtime"] = static_cast<double>(frames.size()) / 60.0 / std::max(wallSeconds, 1e-9);
}

/// Thread CPU time per frame: mean, p50, p99 and the worst, as counters with a cpu_ prefix.
inline void ReportCpu(benchmark::State& state, std::vector<double> cpu) {
    if (cpu.empty()) return;
    double sum = 0.0;
    for (double c : cpu) sum += c;
    std::sort(cpu.begin(), cpu.end());
    auto at = [&](double p) { return cpu[std::min(cpu.size() - 1, static_cast<std::size_t>(p * cpu.size()))]; };
    state.counters["cpu_mean_ms"] = sum / static_cast<double>(cpu.size());
    state.counters["cpu_p50_ms"] = at(0.5);
    state.counters["cpu_p99_ms"] = at(0.99);
    state.counters["cpu_max_ms"] = cpu.back();
}

}  // namespace bench
