/*
 * Connects the prompt's buttons to actions that each hide the popup. Stars and the market button
 * share RateAs, the latter with a fixed 5, while the review button moves on to another window.
 */
#include "ui/screens/rate_app_ui.h"

#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "services/rate_app.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

void RateAppUI::Start() {
    engine::Ref<RateAppUI> self(this);
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        // Each callback keeps its own copy of the number: button 0 sends 1, button 4 sends 5.
        const int stars = static_cast<int>(i) + 1;
        Screens::OnClick(starButtons[i], [self, stars] { if (self) self->RateAs(stars); });
    }
    Screens::OnClick(buttonMarket, [self] { if (self) self->ToMarket(); });
    Screens::OnClick(buttonReview, [self] { if (self) self->ButtonReview(); });
    Screens::OnClick(buttonClose, [self] { if (self) self->ButtonClose(); });
}

void RateAppUI::ButtonClose() { UIController::TestAndHidePopup(*this); }

void RateAppUI::RateAs(int userRating) {
    // Without a RateApp instance the rating is dropped, but the prompt still closes.
    if (RateApp* rate = RateApp::Instance()) rate->RateAs(userRating);
    UIController::TestAndHidePopup(*this);
}

void RateAppUI::ButtonReview() {
    // The prompt is hidden before the review window is requested.
    UIController::TestAndHidePopup(*this);
    UIController::Show(WindowType::ReviewApp);
}

void RateAppUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    Screens::ReadButtons(r, ctx, "starButtons", starButtons);
    ctx.Reference(r, "buttonMarket", buttonMarket);
    ctx.Reference(r, "buttonReview", buttonReview);
    ctx.Reference(r, "buttonClose", buttonClose);
}
