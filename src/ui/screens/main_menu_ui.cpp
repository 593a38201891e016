#include "ui/screens/main_menu_ui.h"

#include "config/config_skins.h"
#include "config/static_data.h"
#include "core/game_mode.h"
#include "core/time_utility.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "localisation/k_text_source.h"
#include "services/analytics_manager.h"
#include "services/social_controller.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/menu_pig.h"
#include "ui/screens/screen_support.h"

using Common::UI::ShowHideEvent;

namespace {
const char* ModeTitleKey(GameMode mode) {
    switch (mode) {
        case GameMode::BattleRoyale: return "gamemode_br_title";
        case GameMode::TimeMode: return "gamemode_time_title";
        case GameMode::Classic: break;
    }
    return "gamemode_classic_title";
}
}  // namespace

void MainMenuUI::Start() {
    engine::Ref<MainMenuUI> self(this);
    Screens::OnClick(buttonPlay, [self] { if (self) self->ButtonPlay(); });
    Screens::OnClick(buttonMode, [self] { if (self) self->ButtonMode(); });
    Screens::OnClick(buttonSettings, [self] { if (self) self->ButtonSettings(); });
    Screens::OnClick(buttonExit, [self] { if (self) self->Escape(); });
    Screens::OnClick(buttonLeaderboard, [self] { if (self) self->ButtonLeaderboard(); });
    Screens::OnClick(buttonAchievements, [self] { if (self) self->ButtonAchievements(); });
    m_languageChanged = KTools::KTextSource::OnLanguageChanged().Subscribe([this] { ShowMode(); });
}

void MainMenuUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        ShowMode();
        MenuPig::ShowMenuDefault();
    }
}

void MainMenuUI::ShowMode() {
    if (engine::ui::Text* text = textMode.Get())
        text->SetText(Screens::LocalText(ModeTitleKey(StaticData::CurrentGameMode())));
}

void MainMenuUI::ButtonPlay() {
    AnalyticsManager::Log(AnalyticsStartEvent(StaticData::CurrentGameMode()));
    // The loading bar runs in game time, which the menu keeps stopped.
    TimeUtility::Play();
    UIController::Show(WindowType::MainLevelLoading);
}

void MainMenuUI::ButtonMode() {
    GameMode next = GameMode::Classic;
    switch (StaticData::CurrentGameMode()) {
        case GameMode::Classic: next = GameMode::BattleRoyale; break;
        case GameMode::BattleRoyale: next = GameMode::TimeMode; break;
        case GameMode::TimeMode: next = GameMode::Classic; break;
    }
    StaticData::SetCurrentGameMode(next);
    ShowMode();
}

void MainMenuUI::CheckPopups() {
    if (!StaticData::needShowSkinPopup || !UIController::IsRegistered(WindowType::SkinUnlockForAds)) return;
    const auto skins = StaticData::Skins();
    const std::int32_t offered = skins ? skins->GetFirstAvailableSkinIndex(ConfigSkins::LockType::Ads) : -1;
    if (offered < 0) return;
    StaticData::needShowSkinPopup = false;
    MenuPig::Show(MenuPig::CurrentLevelIndex(), offered, Renderings::State::Walk);
    UIController::Show(WindowType::SkinUnlockForAds);
}

void MainMenuUI::ButtonSettings() { UIController::Show(WindowType::MainSettings); }

void MainMenuUI::ButtonLeaderboard() {
    if (ISocial* social = SocialController::Social()) social->ShowLeaderboardsUI();
}

void MainMenuUI::ButtonAchievements() {
    if (ISocial* social = SocialController::Social()) social->ShowAchievementUI();
}

void MainMenuUI::Escape() {
    ReconnectToEscape();
    UIController::Show(WindowType::Exit);
}

void MainMenuUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    ctx.Reference(r, "buttonPlay", buttonPlay);
    ctx.Reference(r, "buttonMode", buttonMode);
    ctx.Reference(r, "buttonSettings", buttonSettings);
    ctx.Reference(r, "buttonExit", buttonExit);
    ctx.Reference(r, "textMode", textMode);
    ctx.Reference(r, "buttonLeaderboard", buttonLeaderboard);
    ctx.Reference(r, "buttonAchievements", buttonAchievements);
}
