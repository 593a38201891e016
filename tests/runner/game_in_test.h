#pragma once
// The whole game from start-up in a test: a fresh data folder, the null window, fixed steps and a
// driver that runs UI scripts through the real screens.
#include "backends/null/null_window.h"
#include "config/static_data.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/runtime.h"
#include "runner/game_components.h"
#include "runner/game_driver.h"
#include "runner/ui_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class GameInTest {
public:
    /// `withDriver` false leaves loading and driving to a caller of its own (the match runner).
    explicit GameInTest(const std::string& folderName, std::uint64_t seed = 3, bool withDriver = true)
        : m_folder(std::filesystem::path(::testing::TempDir()) / folderName) {
        std::filesystem::remove_all(m_folder);
        engine::Files::SetDataFolder(m_folder);
        engine::Prefs::Reset();
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        StaticData::ClearStaticData();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Random::InitState(seed);
        RegisterGameComponents();
        engine::RuntimeOptions options;
        options.fixedTimeStep = true;
        runtime = std::make_unique<engine::Runtime>(options, std::make_unique<engine::NullWindow>());
        engine::SceneManager::SetBuildScenes({"Scenes/Policy", "Scenes/Comic", "Scenes/Game"});
        if (!withDriver) return;
        driver = std::make_unique<GameDriver>(*runtime);
        driver->LoadGame();
    }
    ~GameInTest() {
        driver.reset();
        runtime.reset();
        std::filesystem::remove_all(m_folder);
    }

    /// Runs the steps of a UI script (no screenshots); a step that cannot be done throws.
    void Run(const char* script) {
        RunUiScript(*driver, ParseUiScript(script, "test"), [](const std::string&) { return false; });
    }

    engine::LogCapture quiet;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<GameDriver> driver;

private:
    std::filesystem::path m_folder;
};
