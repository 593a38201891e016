#pragma once
// The rating prompt: five stars, the store's page, a note to us, or later. Any star counts as
// rated (the prompt never comes back) and opens the store's page.
#include "ui/framework/ui_popup.h"

#include <vector>

namespace engine::ui {
class Button;
}

class RateAppUI final : public Common::UI::UIPopup {
public:
    static constexpr const char* kTypeName = "RateAppUI";

    /// Star i gives i + 1 stars.
    std::vector<engine::Ref<engine::ui::Button>> starButtons;
    engine::Ref<engine::ui::Button> buttonMarket;
    engine::Ref<engine::ui::Button> buttonReview;
    engine::Ref<engine::ui::Button> buttonClose;

    void ButtonClose();
    void RateAs(int userRating);
    void ToMarket() { RateAs(5); }
    /// Hides the prompt and opens the review form instead.
    void ButtonReview();

    void Start() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
