/*
 * Drives the pause popup's buttons. The top-down buttons are locked in BeforeShow and handed to
 * MakeUsableTopDown in AfterShow, so they do not react while the popup is still appearing. Both
 * ways out hide the popup through UIController, and leaving for the menu also switches the screen.
 */
#include "ui/screens/pause_ui.h"

#include "audio/audio_settings_button.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

using Common::UI::ShowHideEvent;

void PauseUI::Start() {
    engine::Ref<PauseUI> self(this);
    Screens::OnClick(buttonClose, [self] { if (self) self->ButtonClose(); });
    Screens::OnClick(buttonMainMenu, [self] { if (self) self->ButtonMainMenu(); });
}

void PauseUI::ButtonClose() { UIController::HidePopup(); }

void PauseUI::ButtonMainMenu() {
    // Raised before the menu is shown, so that code run by that Show already sees it.
    StaticData::needShowSkinPopup = true;
    // The menu first and the popup second, so the gameplay screen and the popup fade together.
    UIController::Show(WindowType::MainMenu);
    UIController::HidePopup();
}

void PauseUI::CustomReactions(ShowHideEvent event) {
    UIPopup::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        Screens::SetInteractable(topDownButtons, false);
    } else if (event == ShowHideEvent::AfterShow) {
        Screens::MakeUsableTopDown(*this, topDownButtons);
        // Synced at every showing, not once in Start, so the buttons match settings changed since
        // the last pause.
        for (const auto& button : soundEffectButtons)
            if (button) button->SyncView();
    }
}

void PauseUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    Screens::ReadButtons(r, ctx, "topDownButtons", topDownButtons);
    ctx.ReferenceList(r, "soundEffectButtons", soundEffectButtons);
    ctx.Reference(r, "buttonClose", buttonClose);
    ctx.Reference(r, "buttonMainMenu", buttonMainMenu);
}
