#pragma once
// What the plain result screens share: a title, a line of detail, a main button (continue or
// play again) and a menu button. Each result screen says what its buttons do.
#include "ui/framework/ui_screen.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class ResultScreen : public Common::UI::UIScreen {
public:
    engine::Ref<engine::ui::Text> textTitle;
    engine::Ref<engine::ui::Text> textDetails;
    engine::Ref<engine::ui::Button> buttonMain;
    engine::Ref<engine::ui::Button> buttonMenu;

    void ButtonMenu();
    void FitBannerByUnits(float) override {}
    void Start() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

protected:
    virtual void MainAction() = 0;
    /// Loads the next match (the loading screen runs game time again).
    static void PlayAgain();
    void SetTexts(const std::string& title, const std::string& details);
};

/// Classic level won: the next level.
class EvolutionUI final : public ResultScreen {
public:
    static constexpr const char* kTypeName = "EvolutionUI";
    void ButtonContinue();
    void CustomReactions(Common::UI::ShowHideEvent event) override;

protected:
    void MainAction() override { ButtonContinue(); }
};

/// Classic or time mode lost for good: the same level again.
class GameOverUI final : public ResultScreen {
public:
    static constexpr const char* kTypeName = "GameOverUI";
    void ButtonRestart();
    void CustomReactions(Common::UI::ShowHideEvent event) override;

protected:
    void MainAction() override { ButtonRestart(); }
};

/// Battle royale over, won or eaten.
class EndBattleRoyaleUI final : public ResultScreen {
public:
    static constexpr const char* kTypeName = "EndBattleRoyaleUI";
    void ButtonContinue();
    void CustomReactions(Common::UI::ShowHideEvent event) override;

protected:
    void MainAction() override { ButtonContinue(); }
};

/// Time mode over.
class TimeModeResultUI final : public ResultScreen {
public:
    static constexpr const char* kTypeName = "TimeModeResultUI";
    void Restart();
    void CustomReactions(Common::UI::ShowHideEvent event) override;

protected:
    void MainAction() override { Restart(); }
};
