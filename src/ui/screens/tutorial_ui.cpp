#include "ui/screens/tutorial_ui.h"

#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

using Common::UI::ShowHideEvent;

void TutorialUI::Start() {
    engine::Ref<TutorialUI> self(this);
    Screens::OnClick(buttonNext, [self] { if (self) self->ButtonNext(); });
}

void TutorialUI::ButtonNext() {
    if (!isFullyShown) {
        // Too early: the page stays, and the back key must still reach it.
        ReconnectToEscape();
        return;
    }
    isFullyShown = false;
    if (UIController::TestNowShownPopup(*this)) UIController::HidePopup();
}

void TutorialUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    if (event == ShowHideEvent::AfterShow) isFullyShown = true;
    if (event == ShowHideEvent::BeforeHide) isFullyShown = false;
}

void TutorialUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "buttonNext", buttonNext);
}
