#include "ui/screens/screen_components.h"

#include "audio/audio_component.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/scene.h"
#include "match/food_spawner.h"
#include "movement/player_camera.h"
#include "ui/framework/framework_components.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/exit_ui.h"
#include "ui/screens/fake_loading_ui.h"
#include "ui/screens/gameplay_ui.h"
#include "ui/screens/loading_ui.h"
#include "ui/screens/main_menu_ui.h"
#include "ui/screens/pause_ui.h"
#include "ui/screens/pre_gameplay_ui.h"
#include "ui/screens/result_screen.h"
#include "ui/screens/resurrection_ui.h"
#include "ui/screens/settings_ui.h"
#include "ui/screens/tutorial_ui.h"
#include "ui/screens/win_game_ui.h"

#include <algorithm>

namespace {

void RegisterEscapeMethods() {
    EscapeMethodAttribute::Register<FakeLoadingUI>(&FakeLoadingUI::Escape);
    EscapeMethodAttribute::Register<LoadingUI>(&LoadingUI::Escape);
    EscapeMethodAttribute::Register<MainMenuUI>(&MainMenuUI::Escape);
    EscapeMethodAttribute::Register<PreGameplayUI>(&PreGameplayUI::Escape);
    EscapeMethodAttribute::Register<GameplayUI>(&GameplayUI::Escape);
    EscapeMethodAttribute::Register<GameOverUI>(&GameOverUI::ButtonRestart);
    EscapeMethodAttribute::Register<EvolutionUI>(&EvolutionUI::ButtonContinue);
    EscapeMethodAttribute::Register<EndBattleRoyaleUI>(&EndBattleRoyaleUI::ButtonContinue);
    EscapeMethodAttribute::Register<TimeModeResultUI>(&TimeModeResultUI::Restart);
    EscapeMethodAttribute::Register<WinGameUI>(&WinGameUI::Close);
    EscapeMethodAttribute::Register<ResurrectionUI>(&ResurrectionUI::CloseByEscape);
    EscapeMethodAttribute::Register<PauseUI>(&PauseUI::ButtonClose);
    EscapeMethodAttribute::Register<SettingsUI>(&SettingsUI::ButtonClose);
    EscapeMethodAttribute::Register<ExitUI>(&ExitUI::ButtonClose);
    EscapeMethodAttribute::Register<TutorialUI>(&TutorialUI::ButtonNext);
}

void InstallHooks() {
    UIController::Hooks& hooks = UIController::hooks();
    // The camera is part of what a match changes: a won match must not leave the next one
    // looking through the win view.
    hooks.shutDownMatch = [] {
        if (FoodSpawner* spawner = FoodSpawner::Instance()) spawner->ShutDown();
        if (PlayerCamera* camera = PlayerCamera::Instance()) camera->ResetView();
    };
    hooks.setCameraFollow = [](bool follow) {
        if (PlayerCamera* camera = PlayerCamera::Instance()) camera->SetIsFollowMode(follow);
    };
    // Music is every audio component playing a "music_" clip (a rare call: window changes).
    hooks.stopAllMusic = [](const std::vector<AudioComponent*>& except) {
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) return;
        for (AudioComponent* music : scene->FindObjectsOfType<AudioComponent>(true))
            if (music->clip.rfind("music_", 0) == 0 && std::find(except.begin(), except.end(), music) == except.end())
                music->Stop();
    };
    LoadingUI::doLoadingStep = [](int step) {
        if (FoodSpawner* spawner = FoodSpawner::Instance()) spawner->DoLoadingStep(step);
    };
}

}  // namespace

void RegisterScreenComponents() {
    RegisterFrameworkComponents();
    engine::RegisterComponent<FakeLoadingUI>();
    engine::RegisterComponent<LoadingUI>();
    engine::RegisterComponent<MainMenuUI>();
    engine::RegisterComponent<PreGameplayUI>();
    engine::RegisterComponent<GameplayUI>();
    engine::RegisterComponent<PauseUI>();
    engine::RegisterComponent<SettingsUI>();
    engine::RegisterComponent<ExitUI>();
    engine::RegisterComponent<TutorialUI>();
    engine::RegisterComponent<WinGameUI>();
    engine::RegisterComponent<ResurrectionUI>();
    engine::RegisterComponent<EvolutionUI>();
    engine::RegisterComponent<GameOverUI>();
    engine::RegisterComponent<EndBattleRoyaleUI>();
    engine::RegisterComponent<TimeModeResultUI>();
    RegisterEscapeMethods();
    InstallHooks();
}
