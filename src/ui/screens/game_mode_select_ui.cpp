/*
 * Lets the player browse the game modes and start one. The browsed mode lives in m_gameMode, apart
 * from the selected mode in StaticData, which is read once to begin with and written only by
 * ButtonPlay. Each step goes through SetCurrentGameMode, which keeps the visible group in line
 * with the browsed mode. The buttons stay locked until the screen has fully appeared.
 */
#include "ui/screens/game_mode_select_ui.h"

#include "config/static_data.h"
#include "core/time_utility.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "progression/lives.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/main_menu_ui.h"
#include "ui/screens/screen_support.h"

using Common::UI::ShowHideEvent;

namespace {
// Calls SetActive only when the state really changes, and accepts an empty reference.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != active) o->SetActive(active);
}
}  // namespace

void GameModeSelectUI::Start() {
    engine::Ref<GameModeSelectUI> self(this);
    Screens::OnClick(buttonPrev, [self] { if (self) self->PrevGameMode(); });
    Screens::OnClick(buttonNext, [self] { if (self) self->NextGameMode(); });
    Screens::OnClick(buttonPlay, [self] { if (self) self->ButtonPlay(); });
    Screens::OnClick(buttonMainMenu, [self] { if (self) self->ButtonMainMenu(); });
}

GameMode GameModeSelectUI::CurrentGameMode() {
    // Filled on first use and kept from then on, so a later change of the mode in StaticData does
    // not reach this screen by itself.
    if (!m_gameMode) m_gameMode = StaticData::CurrentGameMode();
    return *m_gameMode;
}

void GameModeSelectUI::SetCurrentGameMode(GameMode mode) {
    // One group is active at a time because each of the three is compared with the same mode.
    m_gameMode = mode;
    SetActive(groupBattleRoyale, mode == GameMode::BattleRoyale);
    SetActive(groupClassic, mode == GameMode::Classic);
    SetActive(groupTime, mode == GameMode::TimeMode);
}

void GameModeSelectUI::NextGameMode() {
    switch (CurrentGameMode()) {
        case GameMode::Classic: SetCurrentGameMode(GameMode::BattleRoyale); break;
        case GameMode::BattleRoyale: SetCurrentGameMode(GameMode::TimeMode); break;
        case GameMode::TimeMode: SetCurrentGameMode(GameMode::Classic); break;
    }
}

// The exact reverse of NextGameMode. A new mode has to be linked into both switches, or one
// direction would skip it.
void GameModeSelectUI::PrevGameMode() {
    switch (CurrentGameMode()) {
        case GameMode::Classic: SetCurrentGameMode(GameMode::TimeMode); break;
        case GameMode::TimeMode: SetCurrentGameMode(GameMode::BattleRoyale); break;
        case GameMode::BattleRoyale: SetCurrentGameMode(GameMode::Classic); break;
    }
}

void GameModeSelectUI::ButtonPlay() {
    const GameMode mode = CurrentGameMode();
    // The mode is stored before the check for lives, so it stays selected even when the match does
    // not start.
    StaticData::SetCurrentGameMode(mode);
    TimeUtility::Play();
    if (mode == GameMode::Classic) {
        Lives* lives = Lives::Instance();
        // Only Classic is held back by missing lives. Without a Lives object the match starts.
        if (lives && lives->Available() <= 0) {
            MainMenuUI::OfferExtraLife();
            return;
        }
    }
    UIController::Show(WindowType::MainLevelLoading);
}

void GameModeSelectUI::ButtonMainMenu() { UIController::Show(WindowType::MainMenu); }

void GameModeSelectUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        // Looks redundant but is needed: it applies the browsed mode to the groups, which may
        // still be in the state the template gave them.
        SetCurrentGameMode(CurrentGameMode());
        Screens::SetInteractable(topDownButtons, false);
    } else if (event == ShowHideEvent::AfterShow) {
        Screens::MakeUsableTopDown(*this, topDownButtons);
    }
}

void GameModeSelectUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    Screens::ReadButtons(r, ctx, "topDownButtons", topDownButtons);
    ctx.Reference(r, "groupBattleRoyale", groupBattleRoyale);
    ctx.Reference(r, "groupClassic", groupClassic);
    ctx.Reference(r, "groupTime", groupTime);
    ctx.Reference(r, "buttonPrev", buttonPrev);
    ctx.Reference(r, "buttonNext", buttonNext);
    ctx.Reference(r, "buttonPlay", buttonPlay);
    ctx.Reference(r, "buttonMainMenu", buttonMainMenu);
}
