#include "app/bootstrap.h"

#include "backends/gl/gl_render_backend.h"
#include "backends/null/null_window.h"
#include "backends/openal/openal_backend.h"
#include "backends/sdl2/sdl_window.h"
#include "backends/sdl2_rumble/sdl_rumble.h"
#include "config/config_levels.h"
#include "services/ads_controller.h"
#include "config/static_data.h"
#include "core/project_define_symbols.h"
#include "core/time_utility.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixing_audio_backend.h"
#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/platform/system_language.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot_at_frame.h"
#include "engine/runtime/runtime.h"
#include "engine/showcase/showcase_scene.h"
#include "engine/ui/ui_system.h"
#include "bots/bot_log.h"
#include "runner/game_components.h"
#include "runner/game_driver.h"
#include "runner/match_runner.h"
#include "runner/ui_script.h"
#include "services/policy_manager.h"
#include "ui/comic/comics_manager.h"
#include "ui/framework/ui_controller.h"
#include "engine/core/time.h"
#include "localisation/k_text_source.h"
#include "world/ground_dump.h"
#include "world/ground_scene.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace {

// Build order of the scenes: the policy consent, the first-start comic, the game.
constexpr int kFirstSceneIndex = 0;
constexpr int kGameSceneIndex = 2;

std::unique_ptr<engine::WindowBackend> OpenWindow(const AppOptions& options) {
    if (options.headless) return std::make_unique<engine::NullWindow>(engine::Vector2Int(options.width, options.height));
    return engine::CreateSdlWindow({options.width, options.height}, "Gobblehog");
}

void UseWindowRendering(engine::Scene& scene) {
    if (!engine::UseGlRenderer(scene)) return;
    // The UI is drawn over the world from the draw list its frame pass left behind.
    scene.Service<engine::Renderer>().SetOverlaySource(&engine::ui::UiSystem::ActiveDrawList);
}

// --match: one match through the real screens. Headless, the autopilot plays it and the report
// is printed; with a window the mouse is the finger (or the autopilot, with --autopilot).
int RunMatch(const AppOptions& options, engine::Runtime& runtime, bool headless,
             const std::optional<engine::ScreenshotAtFrame>& screenshot) {
    MatchRunOptions run;
    run.mode = ParseGameMode(options.mode.empty() ? "classic" : options.mode).value_or(GameMode::Classic);
    run.level = options.level;
    run.takeContinue = options.takeContinue;
    run.takeCheckpoint = options.takeCheckpoint;
    run.seed = options.seed.value_or(0);
    run.seconds = options.seconds >= 0 ? options.seconds : 180.0;
    run.autopilot = (headless || options.autopilot) && !options.passive;
    if (!options.botLog.empty()) BotLog::recordEveryBot = true;
    if (run.mode == GameMode::Classic)
        if (auto levels = StaticData::Levels(); levels && run.level >= 0 && run.level >= levels->SafeLevelBorder())
            std::fprintf(stderr, "gobblehog: --level %d is past the %d levels of the table: the endless level is played\n",
                         run.level, levels->SafeLevelBorder());
    MatchRunner runner(runtime, run);
    try {
        runner.Start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gobblehog: the match could not be loaded: %s\n", e.what());
        return 1;
    }
    if (!headless) {
        const int code = runner.PlayInWindow();
        return screenshot && !screenshot->succeeded() ? 1 : code;
    }
    std::vector<MatchReport> reports;
    try {
        reports.push_back(runner.Run());
        // Several matches in a row go on from each result screen, as a player would.
        while (static_cast<int>(reports.size()) < options.matches && reports.back().outcome != "timeout") {
            runner.StartNext();
            reports.push_back(runner.Run());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gobblehog: the match went wrong: %s\n", e.what());
        return 1;
    }
    if (options.matches <= 1) {
        std::printf("%s\n", reports.front().ToJson().c_str());
    } else {
        std::printf("[\n");
        for (std::size_t i = 0; i < reports.size(); ++i)
            std::printf("%s%s\n", reports[i].ToJson().c_str(), i + 1 < reports.size() ? "," : "");
        std::printf("]\n");
    }
    if (static_cast<int>(reports.size()) < options.matches)
        std::fprintf(stderr, "gobblehog: match %zu ran out of time; %d matches were asked for\n", reports.size(),
                     options.matches);
    if (!options.botLog.empty() && !BotLog::WriteAll(options.botLog)) {
        std::fprintf(stderr, "gobblehog: --bot-log: cannot write '%s'\n", options.botLog.c_str());
        return 1;
    }
    return 0;
}

// --ui-script and --dump-ui: the game from start-up, pressed as a player would.
int RunUiScript(const AppOptions& options, engine::Runtime& runtime, bool headless) {
    std::vector<UiScriptStep> steps;
    if (!options.uiScript.empty()) {
        try {
            steps = LoadUiScript(options.uiScript);
        } catch (const UiScriptError& e) {
            std::fprintf(stderr, "gobblehog: --ui-script: %s\n", e.what());
            return 2;
        }
    }
    GameDriver driver(runtime);
    // Screenshots are taken between a frame's rendering and its presentation.
    std::string pendingShot;
    bool shotTaken = false;
    auto frameEnd = runtime.onFrameEnd.Subscribe([&](long) {
        if (pendingShot.empty()) return;
        shotTaken = runtime.scene().Service<engine::Renderer>().Screenshot(pendingShot);
        pendingShot.clear();
    });
    const auto screenshot = [&](const std::string& path) {
        if (headless) return false;
        pendingShot = path;
        shotTaken = false;
        driver.Step();
        return shotTaken;
    };
    try {
        // A script begins where a player does: at the first scene.
        driver.Boot();
        // --mode and --level stand for the player's choice here too, so a script can reach any
        // level without winning the ones before it.
        if (!options.mode.empty())
            StaticData::SetCurrentGameMode(ParseGameMode(options.mode).value_or(GameMode::Classic));
        if (options.level >= 0)
            if (auto levels = StaticData::Levels()) levels->SetCurrentIndex(options.level);
        if (steps.empty()) {
            // Alone, --dump-ui shows the first screen a player can press: the consent at the
            // first start, else the main menu.
            const double until = engine::Time::realtimeSinceStartupAsDouble() + 30.0;
            while (!(GameDriver::Top() == WindowType::MainMenu && driver.CanPress("MainMenu/ButtonPlay")) &&
                   !(driver.TopName() == "PolicyConsent" && driver.FirstStartControl()) &&
                   engine::Time::realtimeSinceStartupAsDouble() < until && driver.Step()) {
            }
            // The consent fades in: dumped once it can be seen.
            for (int frame = 0; frame < 40 && driver.TopName() == "PolicyConsent"; ++frame) driver.Step();
        }
        const UiScriptResult result = RunUiScript(driver, steps, screenshot);
        if (!options.uiScript.empty()) std::printf("%s\n", result.ToJson(driver).c_str());
        if (options.dumpUi) std::printf("%s\n", driver.DumpUi().c_str());
    } catch (const UiScriptError& e) {
        std::fprintf(stderr, "gobblehog: --ui-script %s: %s\n", options.uiScript.c_str(), e.what());
        return 1;
    } catch (const engine::AssetError& e) {
        std::fprintf(stderr, "gobblehog: %s\n", e.what());
        return 1;
    }
    runtime.RequestQuit();
    runtime.Step();
    return 0;
}

// The offline mix of a headless run: the file, and its levels on stderr (the report stays JSON).
void WriteAudioMix(const std::string& path) {
    auto* mix = dynamic_cast<engine::MixingAudioBackend*>(&engine::Audio::backend());
    if (!mix) return;
    std::string error;
    if (!mix->WriteWav(path, &error)) {
        std::fprintf(stderr, "gobblehog: --audio-wav: %s\n", error.c_str());
        return;
    }
    const engine::MixLevels levels = mix->Levels();
    std::fprintf(stderr, "gobblehog: audio mix %s: %.1f s, peak %.3f (%.1f dBFS), rms %.1f dBFS\n", path.c_str(),
                 levels.seconds, levels.peak, engine::ToDecibels(levels.peak), engine::ToDecibels(levels.rms));
}

}  // namespace

std::filesystem::path FindDataFolder() {
    if (const char* env = std::getenv("GOBBLEHOG_DATA"); env && *env) return env;
    return GOBBLEHOG_DATA_DIR;
}

int RunApp(const AppOptions& options) {
    engine::Resources::SetRoot(FindDataFolder());
    if (!options.dataDir.empty()) {
        // A folder where nothing can be saved would lose the player's settings without a word.
        std::string error;
        if (!engine::Files::CheckWritableFolder(options.dataDir, &error)) {
            std::fprintf(stderr, "gobblehog: --data-dir: %s\n", error.c_str());
            return 2;
        }
        engine::Files::SetDataFolder(options.dataDir);
    }
    if (!options.lang.empty()) {
        std::string code = options.lang;
        for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (!engine::SystemLanguage::SetOverride(code) || !KTools::KTextSource::IsKnownCode(code)) {
            std::fprintf(stderr, "gobblehog: --lang: '%s' is not one of EN, RU, JP, DE, PT, KO\n", options.lang.c_str());
            return 2;
        }
        // The option wins, for this run, over a language picked in the settings.
        KTools::KTextSource::ForceLanguage(code);
    }
    // The shipped game is silent; --verbose keeps the development log.
    if (!options.verbose) ProjectDefineSymbols::DisableRuntimeLogs();
    if (options.seed)
        engine::Random::InitState(*options.seed);
    else
        engine::Random::Randomize();
    RegisterGameComponents();
    if (!options.ads.empty()) ParseAdsNetwork(options.ads, AdsController::network);

    if (!options.dumpGround.empty())
        return DumpGround(options.dumpGround, options.mode == "battleroyale", options.seed.value_or(0), std::cout);

    std::unique_ptr<engine::WindowBackend> window = OpenWindow(options);
    if (!window) {
        if (!options.screenshot.empty()) {
            std::fprintf(stderr, "gobblehog: no window can be opened for the screenshot (try xvfb-run or SDL_VIDEODRIVER=offscreen)\n");
            return 1;
        }
        std::fprintf(stderr, "gobblehog: no window can be opened; running headless\n");
        window = std::make_unique<engine::NullWindow>(engine::Vector2Int(options.width, options.height));
    }
    const bool headless = !window->hasWindow();

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.fixedTimeStep = headless || !options.screenshot.empty();
    runtimeOptions.frames = options.frames;
    // A match counts its own game seconds.
    runtimeOptions.seconds = options.match ? -1.0 : options.seconds;
    engine::Runtime runtime(runtimeOptions, std::move(window));
    if (!headless) UseWindowRendering(runtime.scene());

    // With no sound device the game runs silent; headless never opens one.
    engine::StartAudioOutput(headless);
    if (!options.audioWav.empty()) {
        if (!headless) {
            std::fprintf(stderr, "gobblehog: --audio-wav needs --headless\n");
            return 2;
        }
        engine::Audio::UseBackend(std::make_unique<engine::MixingAudioBackend>());
    }
    // Declared after the mix is chosen, so the file is written before the backend closes.
    struct AudioShutdown {
        std::string wavPath;
        ~AudioShutdown() {
            if (!wavPath.empty()) WriteAudioMix(wavPath);
            engine::Audio::Shutdown();
        }
    } audioShutdown{options.audioWav};

    // Haptics are a gamepad's rumble in a window; headless has none. Released before the window
    // (declared after the runtime), so no controller outlives SDL.
    if (!headless) engine::Haptics::UseBackend(engine::CreateSdlRumbleBackend());
    struct HapticsShutdown {
        ~HapticsShutdown() { engine::Haptics::UseBackend(nullptr); }
    } hapticsShutdown;

    // Settings reach the disk when the player leaves, whether by quitting or by switching away.
    auto saveOnFocusLoss = runtime.onFocusChanged.Subscribe([](bool focused) {
        if (!focused) engine::Prefs::Save();
    });
    auto saveOnQuit = runtime.onQuit.Subscribe([] { engine::Prefs::Save(); });
    // However the run ends (the window closed, a match or a UI script driving the frames), the
    // game hears that it quits once, so settings are saved.
    struct QuitNotice {
        engine::Runtime& runtime;
        ~QuitNotice() { runtime.NotifyQuit(); }
    } quitNotice{runtime};

    std::optional<engine::ScreenshotAtFrame> screenshot;
    if (!options.screenshot.empty()) {
        if (headless) {
            std::fprintf(stderr, "gobblehog: --screenshot needs a window, not --headless\n");
            return 2;
        }
        screenshot.emplace(runtime, options.screenshot, options.frames > 0 ? options.frames : 60);
        if (options.frames < 0) runtime.RequestQuitAfter(60);
    }

    engine::SceneManager::SetBuildScenes({"Scenes/Policy", "Scenes/Comic", "Scenes/Game"});
    if (options.accepted) {
        engine::Prefs::SetInt(PolicyManager::PREFS_KEY, 1);
        engine::Prefs::SetInt(ComicsManager::PREFS_KEY, 1);
        engine::Prefs::Save();
    }
    if (options.match) return RunMatch(options, runtime, headless, screenshot);
    if (!options.uiScript.empty() || options.dumpUi) return RunUiScript(options, runtime, headless);
    try {
        const std::string& scene = options.scene;
        if (scene == "showcase") {
            engine::BuildShowcaseScene(runtime.scene());
        } else if (scene == "ground") {
            const std::optional<Biom> biom = ParseBiom(options.biome.empty() ? "Farm" : options.biome);
            if (!biom) {
                std::fprintf(stderr, "gobblehog: --biome: unknown biome '%s'\n", options.biome.c_str());
                return 2;
            }
            BuildGroundScene(runtime.scene(), *biom, options.mode == "battleroyale");
        } else if (scene.empty()) {
            engine::SceneManager::LoadSceneImmediate(kFirstSceneIndex);
        } else if (scene == "game") {
            engine::SceneManager::LoadSceneImmediate(kGameSceneIndex);
        } else {
            std::fprintf(stderr, "gobblehog: --scene: unknown scene '%s'\n", scene.c_str());
            return 2;
        }
    } catch (const engine::AssetError& e) {
        std::fprintf(stderr, "gobblehog: %s\n", e.what());
        return 1;
    }
    // The game scene loads only after the first start's scenes, inside the frame loop.
    int code = 0;
    try {
        code = runtime.Run();
    } catch (const engine::AssetError& e) {
        std::fprintf(stderr, "gobblehog: %s\n", e.what());
        return 1;
    }
    if (screenshot && !screenshot->succeeded()) code = 1;
    return code;
}
