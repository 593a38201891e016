#include "ui/screens/result_screen.h"

#include "config/config_battle_royale.h"
#include "config/config_levels.h"
#include "config/static_data.h"
#include "core/time_utility.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

#include <fmt/format.h>

using Common::UI::ShowHideEvent;

void ResultScreen::Start() {
    engine::Ref<ResultScreen> self(this);
    Screens::OnClick(buttonMain, [self] { if (self) self->MainAction(); });
    Screens::OnClick(buttonMenu, [self] { if (self) self->ButtonMenu(); });
}

void ResultScreen::ButtonMenu() { UIController::Show(WindowType::MainMenu); }

void ResultScreen::PlayAgain() {
    TimeUtility::Play();
    UIController::Show(WindowType::MainLevelLoading);
}

void ResultScreen::SetTexts(const std::string& title, const std::string& details) {
    if (engine::ui::Text* text = textTitle.Get()) text->SetText(title);
    if (engine::ui::Text* text = textDetails.Get()) text->SetText(details);
}

void ResultScreen::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "textTitle", textTitle);
    ctx.Reference(r, "textDetails", textDetails);
    ctx.Reference(r, "buttonMain", buttonMain);
    ctx.Reference(r, "buttonMenu", buttonMenu);
}

namespace {
std::string LevelLine(int levelNumber) {
    try {
        return fmt::format(fmt::runtime(Screens::LocalText("pre_gameplay_title")), levelNumber);
    } catch (const fmt::format_error&) {
        return std::to_string(levelNumber);
    }
}
}  // namespace

void EvolutionUI::ButtonContinue() {
    // The next level for this session; keeping it as a checkpoint across launches is the
    // result screen's offer to make.
    if (auto levels = StaticData::Levels()) levels->SetCurrentIndex(levels->CurrentIndex() + 1);
    PlayAgain();
}

void EvolutionUI::CustomReactions(ShowHideEvent event) {
    ResultScreen::CustomReactions(event);
    if (event != ShowHideEvent::BeforeShow) return;
    const auto levels = StaticData::Levels();
    SetTexts(Screens::LocalText("result_level_complete"), levels ? LevelLine(levels->CurrentIndex() + 1) : "");
}

void GameOverUI::ButtonRestart() { PlayAgain(); }

void GameOverUI::CustomReactions(ShowHideEvent event) {
    ResultScreen::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) SetTexts(Screens::LocalText("result_defeat"), Screens::LocalText("endbr_eaten"));
}

void EndBattleRoyaleUI::ButtonContinue() { PlayAgain(); }

void EndBattleRoyaleUI::CustomReactions(ShowHideEvent event) {
    ResultScreen::CustomReactions(event);
    if (event != ShowHideEvent::BeforeShow) return;
    const auto royale = StaticData::BattleRoyale();
    const bool won = royale && royale->IsPlayerWinner();
    SetTexts(Screens::LocalText(won ? "result_victory" : "result_defeat"),
             Screens::LocalText(won ? "endbr_won" : "endbr_eaten"));
}

void TimeModeResultUI::Restart() { PlayAgain(); }

void TimeModeResultUI::CustomReactions(ShowHideEvent event) {
    ResultScreen::CustomReactions(event);
    if (event != ShowHideEvent::BeforeShow) return;
    const bool won = UIController::TestPreviouslyShownScreen(WindowType::GameOverWin);
    SetTexts(Screens::LocalText("endtime_title"), Screens::LocalText(won ? "endtime_won" : "endtime_lost"));
}
