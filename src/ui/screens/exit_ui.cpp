/*
 * Asks before leaving and carries out the answer. QuitsTheGame looks at the screen beneath the
 * popup, and both the message and the confirm button depend on it, so the question shown and the
 * action taken agree as long as that screen stays the same. Confirming either ends the runtime or
 * swaps the popup for the main menu. Closing only hides the popup.
 */
#include "ui/screens/exit_ui.h"

#include "core/application_pause_manager.h"
#include "engine/assets/prefab.h"
#include "engine/platform/prefs.h"
#include "services/ads_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

using Common::UI::ShowHideEvent;

void ExitUI::Start() {
    // The click handlers hold a Ref and test it first, so a click that arrives after the popup is
    // gone does nothing.
    engine::Ref<ExitUI> self(this);
    Screens::OnClick(buttonConfirm, [self] { if (self) self->ButtonConfirm(); });
    Screens::OnClick(buttonClose, [self] { if (self) self->ButtonClose(); });
    // Leaving the application while the question is open answers it with "stay".
    if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance())
        m_pause = pause->OnPause.Subscribe([this] { UIController::TestAndHidePopup(*this); });
}

bool ExitUI::QuitsTheGame() const {
    return UIController::TestNowShownScreen(WindowType::MainMenu) ||
           UIController::TestNowShownScreen(WindowType::InitialFakeLoading);
}

void ExitUI::ButtonConfirm() {
    if (QuitsTheGame()) {
        QuitApplication();
        return;
    }
    // The question is taken down before the menu is requested, and the advert event comes last, so
    // it is raised only on the way to the menu and not when the game quits.
    UIController::HidePopup();
    UIController::Show(WindowType::MainMenu);
    if (AdsController* ads = AdsController::Instance()) ads->ShowEvent(AdsController::AdsEvent::ToMenu);
}

void ExitUI::QuitApplication() {
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}

void ExitUI::ButtonClose() { UIController::HidePopup(); }

void ExitUI::CustomReactions(ShowHideEvent event) {
    UIPopup::CustomReactions(event);
    // The message is set before the popup appears, so an old text is not seen.
    if (event != ShowHideEvent::BeforeShow) return;
    // A player about to quit may be gone in a moment: nothing set so far may be lost.
    engine::Prefs::Save();
    if (engine::ui::Text* text = textMessage.Get())
        text->SetText(Screens::LocalText(QuitsTheGame() ? "exit_quit_text" : "exit_leave_text"));
}

void ExitUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    ctx.Reference(r, "textMessage", textMessage);
    ctx.Reference(r, "buttonConfirm", buttonConfirm);
    ctx.Reference(r, "buttonClose", buttonClose);
}
