#pragma once
// One page of a tutorial: a title, a text and a next button that closes the page once it is fully
// shown (the window controller then opens the next page of the chain).
#include "ui/framework/ui_screen.h"

namespace engine::ui {
class Button;
}

class TutorialUI final : public Common::UI::UIScreen {
public:
    static constexpr const char* kTypeName = "TutorialUI";

    engine::Ref<engine::ui::Button> buttonNext;
    bool isFullyShown = false;

    void ButtonNext();
    void FitBannerByUnits(float) override {}

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
