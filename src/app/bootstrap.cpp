#include "app/bootstrap.h"

#include "backends/null/null_window.h"
#include "backends/openal/openal_backend.h"
#include "config/core_components.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_components.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/text.h"
#include "localisation/k_localize_me.h"
#include "localisation/localisation_components.h"
#include "core/project_define_symbols.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/platform/system_language.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/runtime.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Build order of the scenes: the policy consent, the first-start comic, the game.
constexpr int kGameSceneIndex = 2;

}  // namespace

std::filesystem::path FindDataFolder() {
    if (const char* env = std::getenv("GOBBLEHOG_DATA"); env && *env) return env;
    return GOBBLEHOG_DATA_DIR;
}

void RegisterAllComponents() {
    RegisterCoreComponents();
    engine::RegisterAudioComponents();
    engine::ui::RegisterUiComponents();
    KTools::RegisterLocalisationComponents();
    // Localised labels are UI texts.
    KTools::KLocalizeMe::SetLabelWriter([](engine::GameObject& object, const std::string& text) {
        engine::ui::Text* label = object.GetComponent<engine::ui::Text>();
        if (!label) return false;
        label->SetText(text);
        return true;
    });
}

int RunApp(const AppOptions& options) {
    engine::Resources::SetRoot(FindDataFolder());
    if (!options.dataDir.empty()) engine::Files::SetDataFolder(options.dataDir);
    if (!options.lang.empty() && !engine::SystemLanguage::SetOverride(options.lang)) {
        std::fprintf(stderr, "gobblehog: --lang: '%s' is not one of EN, RU, JP, DE, PT, KO\n", options.lang.c_str());
        return 2;
    }
    // The shipped game is silent; --verbose keeps the development log.
    if (!options.verbose) ProjectDefineSymbols::DisableRuntimeLogs();
    if (options.seed)
        engine::Random::InitState(*options.seed);
    else
        engine::Random::Randomize();
    RegisterAllComponents();

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.headless = options.headless;
    runtimeOptions.frames = options.frames;
    runtimeOptions.seconds = options.seconds;

    if (!options.headless) {
        std::fprintf(stderr, "gobblehog: the window is not built yet; running headless instead\n");
        runtimeOptions.headless = true;
    }
    engine::Runtime runtime(runtimeOptions, std::make_unique<engine::NullWindow>(engine::Vector2Int(options.width, options.height)));

    // Settings reach the disk when the player leaves, whether by quitting or by switching away.
    auto saveOnFocusLoss = runtime.onFocusChanged.Subscribe([](bool focused) {
        if (!focused) engine::Prefs::Save();
    });
    auto saveOnQuit = runtime.onQuit.Subscribe([] { engine::Prefs::Save(); });

    // With no sound device the game runs silent; headless never opens one.
    engine::StartAudioOutput(runtimeOptions.headless);
    struct AudioShutdown {
        ~AudioShutdown() { engine::Audio::Shutdown(); }
    } audioShutdown;

    engine::SceneManager::SetBuildScenes({"Scenes/Policy", "Scenes/Comic", "Scenes/Game"});
    try {
        engine::SceneManager::LoadSceneImmediate(kGameSceneIndex);
    } catch (const engine::AssetError& e) {
        std::fprintf(stderr, "gobblehog: %s\n", e.what());
        return 1;
    }
    return runtime.Run();
}
