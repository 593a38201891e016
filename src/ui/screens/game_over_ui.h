#pragma once
// A Classic or time-mode match lost for good. Playing again needs a life; with none left the
// screen offers one for a rewarded video instead and stays.
#include "ui/screens/result_screen.h"

namespace engine::ui {
class Image;
}

class GameOverUI final : public ResultScreen {
public:
    static constexpr const char* kTypeName = "GameOverUI";
    GameOverUI() { menuShowsAdvert = false; }

    /// The pig's portrait at its stage, beaten.
    engine::Ref<engine::ui::Image> imagePig;
    engine::Ref<engine::ui::Button> buttonShop;

    /// Set at a match's start (false) and when the player is eaten the second time (true).
    bool DidPlayerUseTheResurrection = false;

    void ButtonRestart();
    void ButtonShop();
    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

protected:
    void MainAction() override { ButtonRestart(); }
};
