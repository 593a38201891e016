/*
 * Shows a text form that starts empty each time and closes on either button. The text is not read
 * anywhere here, so sending and closing have the same effect. Both go through TestAndHidePopup
 * with this popup as the argument.
 */
#include "ui/screens/review_app_ui.h"

#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

using Common::UI::ShowHideEvent;

void ReviewAppUI::Start() {
    engine::Ref<ReviewAppUI> self(this);
    Screens::OnClick(buttonSend, [self] { if (self) self->ButtonSend(); });
    Screens::OnClick(buttonClose, [self] { if (self) self->ButtonClose(); });
}

void ReviewAppUI::ButtonClose() { UIController::TestAndHidePopup(*this); }

void ReviewAppUI::ButtonSend() { UIController::TestAndHidePopup(*this); }

void ReviewAppUI::CustomReactions(ShowHideEvent event) {
    UIPopup::CustomReactions(event);
    engine::ui::InputField* field = inputField.Get();
    // The field is optional: without it the popup still shows and hides.
    if (!field) return;
    if (event == ShowHideEvent::BeforeShow) field->SetText({});
    // Input starts once the popup is shown and ends before it hides, so the field is not left
    // active behind a closing form.
    if (event == ShowHideEvent::AfterShow) field->ActivateInputField();
    if (event == ShowHideEvent::BeforeHide) field->DeactivateInputField();
}

void ReviewAppUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    ctx.Reference(r, "inputField", inputField);
    ctx.Reference(r, "buttonSend", buttonSend);
    ctx.Reference(r, "buttonClose", buttonClose);
}
