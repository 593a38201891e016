/*
 * Joins the screens to the rest of the game at start-up. RegisterScreenComponents makes the
 * component types known to templates, records what the escape key does in each listed window, and
 * fills in callbacks owned by the window controller, the match, the battle royale settings, the
 * game service and the loading screen. Those owners can then reach cameras, spawners and popups
 * without depending on them directly. The callbacks capture nothing and look up their targets when
 * called, so they can be installed before any scene exists.
 */
#include "ui/screens/screen_components.h"

#include "audio/audio_component.h"
#include "audio/audio_manager.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/scene.h"
#include "match/food_spawner.h"
#include "modes/time_mode_manager.h"
#include "services/ads_controller.h"
#include "movement/player_camera.h"
#include "progression/renderings.h"
#include "progression/skin_unlocks.h"
#include "progression/achievement_manager.h"
#include "progression/skin_achievement.h"
#include "services/game_service_client.h"
#include "services/service_components.h"
#include "services/social_controller.h"
#include "ui/framework/framework_components.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/daily_quests_ui.h"
#include "ui/screens/exit_ui.h"
#include "ui/screens/fake_loading_ui.h"
#include "ui/screens/game_mode_select_ui.h"
#include "ui/screens/game_service_views.h"
#include "ui/screens/gameplay_ui.h"
#include "ui/screens/loading_ui.h"
#include "ui/screens/main_menu_ui.h"
#include "ui/screens/menu_pig_zone.h"
#include "ui/screens/new_skin_ads.h"
#include "ui/screens/new_skin_bar.h"
#include "ui/screens/pause_ui.h"
#include "ui/screens/pre_gameplay_ui.h"
#include "ui/screens/progress_reports.h"
#include "ui/screens/quest_element_ui.h"
#include "ui/screens/rate_app_offer.h"
#include "ui/screens/rate_app_ui.h"
#include "ui/screens/result_screen.h"
#include "config/config_battle_royale.h"
#include "match/match_hooks.h"
#include "progression/achievement_manager.h"
#include "ui/screens/end_battle_royale_ui.h"
#include "ui/screens/evolution_ui.h"
#include "ui/screens/game_over_ui.h"
#include "ui/screens/result_item.h"
#include "ui/screens/time_mode_result_ui.h"
#include "ui/screens/resurrection_ui.h"
#include "ui/screens/rewarded_ads_dialogs.h"
#include "ui/screens/review_app_ui.h"
#include "ui/screens/settings_ui.h"
#include "ui/screens/shop_ui.h"
#include "ui/screens/tutorial_ui.h"
#include "ui/screens/whats_new_ui.h"
#include "ui/screens/win_game_ui.h"

#include <algorithm>
#include <climits>

namespace {

// Escape is bound to a member function per window type, and the binding need not mean closing. For
// the game-over screen it is ButtonRestart, for the tutorial ButtonNext, and for the continue
// offer CloseByEscape, which loses the match. Changing one of these functions therefore changes
// the escape key as well. A new window that should answer the key needs its own line here.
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
    EscapeMethodAttribute::Register<GameModeSelectUI>(&GameModeSelectUI::ButtonMainMenu);
    EscapeMethodAttribute::Register<WhatsNewUI>(&WhatsNewUI::ButtonClose);
    EscapeMethodAttribute::Register<TutorialUI>(&TutorialUI::ButtonNext);
    EscapeMethodAttribute::Register<DailyQuestsUI>(&DailyQuestsUI::ButtonBack);
    EscapeMethodAttribute::Register<ShopUI>(&ShopUI::ButtonBack);
    EscapeMethodAttribute::Register<NewSkinAds>(&NewSkinAds::Close);
    EscapeMethodAttribute::Register<RateAppUI>(&RateAppUI::ButtonClose);
    EscapeMethodAttribute::Register<ReviewAppUI>(&ReviewAppUI::ButtonClose);
    EscapeMethodAttribute::Register<LeaderboardUI>(&LeaderboardUI::ButtonClose);
    EscapeMethodAttribute::Register<GameServiceAchievementsUI>(&GameServiceAchievementsUI::ButtonClose);
}

// These are plain assignments, so a second call replaces the callbacks instead of stacking them.
// Where a callback needs an instance that does not exist, such as the spawner outside a match
// scene, it does nothing.
void InstallHooks() {
    UIController::Hooks& hooks = UIController::hooks();
    // The camera is part of what a match changes: a won match must not leave the next one
    // looking through the win view.
    hooks.shutDownMatch = [] {
        // The two are tested separately, so the camera view is reset even when there is no
        // spawner.
        if (FoodSpawner* spawner = FoodSpawner::Instance()) spawner->ShutDown();
        if (PlayerCamera* camera = PlayerCamera::Instance()) camera->ResetView();
    };
    hooks.setCameraFollow = [](bool follow) {
        if (PlayerCamera* camera = PlayerCamera::Instance()) camera->SetIsFollowMode(follow);
    };
    hooks.stopAllMusic = [](const std::vector<AudioComponent*>& except) {
        // Music to keep is named by component but spared by clip, so the clips of all listed
        // components are gathered into one list: two components with two clips and one clip give
        // three. An empty list spares nothing. Callers must pass only non-null components.
        std::vector<engine::AudioClipPtr> keep;
        for (AudioComponent* music : except)
            for (const engine::AudioClipPtr& clip : music->Clips()) keep.push_back(clip);
        if (AudioManager* manager = AudioManager::Instance()) manager->StopAllMusic(keep);
    };
    // A skin won by play is announced by the bar, over whatever is on screen.
    hooks.listenToSkinAchievements = [] {
        SkinUnlocks::ListenToAchievements([](std::int32_t index) {
            // The index is stored before the bar opens, so the bar can read it while being shown.
            // If skins 4 and 7 unlock while the bar is already up, the bar is not opened again and
            // the index ends at 7. The registration test covers scenes that have no such bar.
            NewSkinBar::announcedSkin = index;
            // One report can unlock several skins: one bar announces them.
            if (UIController::IsRegistered(WindowType::SkinUnlockedBar) && !UIController::TestNowShown(WindowType::SkinUnlockedBar))
                UIController::Show(WindowType::SkinUnlockedBar);
        });
    };
    // The game-over screen keeps whether this match's continue was already used.
    MatchHooks::setDidPlayerUseTheResurrection = [](bool used) {
        // The cast yields null both when no screen is registered and when it is of another class,
        // and the flag is then dropped.
        if (auto* screen = dynamic_cast<GameOverUI*>(UIController::GetScreenByWindowType(WindowType::GameOver)))
            screen->DidPlayerUseTheResurrection = used;
    };
    hooks.hideMenuPigs = [] {
        if (Renderings* renderings = Renderings::Instance()) renderings->HideAllSwines();
    };
    hooks.showAdsAfterFakeLoading = [] {
        if (AdsController* ads = AdsController::Instance()) ads->ShowEvent(AdsController::AdsEvent::AfterFakeLoading);
    };
    ConfigBattleRoyale::onWinStrikeChanged = [](std::int32_t strike) {
        // The strike is a complete value, so progress is set rather than added to; adding would
        // count strikes of 1, 2 and 3 as 6.
        AchievementManager::SetAchievementProgress(AchievementsName::battle_royale_gladiator, strike);
    };
    // The game service: the views are our popups, the sign-in state is polled while a screen
    // shows it, and a loaded leaderboard score becomes the rating achievement's progress.
    hooks.setSignInPolling = [](bool on) {
        // Polling runs every frame while on, so whoever switches it on must also switch it off
        // when the sign-in state is no longer shown.
        if (ISocial* social = SocialController::Social()) social->SetUpdateAuthStateEveryFrame(on);
    };
    GameServiceClient::hooks().showLeaderboardView = [] { UIController::Show(WindowType::GameServiceLeaderboard); };
    GameServiceClient::hooks().showAchievementsView = [] { UIController::Show(WindowType::GameServiceAchievements); };
    GameServiceClient::hooks().scoreLoaded = [](std::int64_t total) {
        // The service counts in 64 bits and progress in 32, so the total is capped first. A total
        // of 3000000000 becomes 2147483647; a bare cast would turn it into -1294967296.
        const auto rating = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
        SkinAchievement::Trigger({SkinAchievement::Type::ReachRating_X, rating, 0});
        // Sets the whole rating, while ResultScreen::AddScore adds the points of one match to the
        // same achievement. A loaded total therefore replaces what was counted locally instead of
        // being added on top.
        AchievementManager::SetAchievementProgress(AchievementsName::swine_prince, rating);
    };
    LoadingUI::doLoadingStep = [](int step) {
        // The loading screen supplies just the step number; the spawner decides what work belongs
        // to it.
        if (FoodSpawner* spawner = FoodSpawner::Instance()) spawner->DoLoadingStep(step);
    };
}

}  // namespace

// Must run before any template that names one of these types is loaded. ResultScreen has no line
// because it is abstract: its MainAction is pure virtual, so only its concrete subclasses can be
// created. A new screen needs a line here and, if escape should work in it, another in
// RegisterEscapeMethods.
void RegisterScreenComponents() {
    RegisterFrameworkComponents();
    RegisterModeComponents();
    RegisterServiceComponents();
    engine::RegisterComponent<FakeLoadingUI>();
    engine::RegisterComponent<LoadingUI>();
    engine::RegisterComponent<MainMenuUI>();
    engine::RegisterComponent<PreGameplayUI>();
    engine::RegisterComponent<GameplayUI>();
    engine::RegisterComponent<PauseUI>();
    engine::RegisterComponent<SettingsUI>();
    engine::RegisterComponent<ExitUI>();
    engine::RegisterComponent<GameModeSelectUI>();
    engine::RegisterComponent<WhatsNewUI>();
    engine::RegisterComponent<TutorialUI>();
    engine::RegisterComponent<WinGameUI>();
    engine::RegisterComponent<ResurrectionUI>();
    engine::RegisterComponent<EvolutionUI>();
    engine::RegisterComponent<GameOverUI>();
    engine::RegisterComponent<EndBattleRoyaleUI>();
    engine::RegisterComponent<TimeModeResultUI>();
    engine::RegisterComponent<ProgressReports>();
    engine::RegisterComponent<DailyQuestsUI>();
    engine::RegisterComponent<QuestElementUI>();
    engine::RegisterComponent<ShowWindowButton>();
    engine::RegisterComponent<QuestBadge>();
    engine::RegisterComponent<NewSkinBar>();
    engine::RegisterComponent<NewSkinAds>();
    engine::RegisterComponent<ResultItem>();
    engine::RegisterComponent<RateAppUI>();
    engine::RegisterComponent<RewardedAdsDialogs>();
    engine::RegisterComponent<ReviewAppUI>();
    engine::RegisterComponent<RateAppOffer>();
    engine::RegisterComponent<LeaderboardUI>();
    engine::RegisterComponent<GameServiceAchievementsUI>();
    engine::RegisterComponent<MenuPigZone>();
    engine::RegisterComponent<ShopUI>();
    engine::RegisterComponent<ShopTouchArea>();
    engine::RegisterComponent<ShopTabLook>();
    RegisterShopSprites();
    RegisterEscapeMethods();
    InstallHooks();
}
