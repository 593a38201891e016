/*
 * Compares the stored notice code with the built-in one to decide whether the notice pops up.
 */
#include "ui/screens/whats_new_ui.h"

#include "core/player_prefs_utility.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

#include <string>

void WhatsNewUI::Start() {
    engine::Ref<WhatsNewUI> self(this);
    Screens::OnClick(buttonClose, [self] { if (self) self->ButtonClose(); });
}

void WhatsNewUI::ButtonClose() { UIController::HidePopup(); }

bool WhatsNewUI::ShowIfDue() {
    using Murlo::PlayerPrefsUtility;
    // This must be read before the Set below, which creates the key.
    const bool firstRun = !PlayerPrefsUtility::HasKey(SEEN_KEY);
    const std::string seen = PlayerPrefsUtility::Get(SEEN_KEY, std::string());
    if (seen == NOTICE_CODE) return false;
    // Storing the code before the next check means a first run, or a run without the window
    // registered, also uses up this notice.
    PlayerPrefsUtility::Set(SEEN_KEY, std::string(NOTICE_CODE));
    if (firstRun || !UIController::IsRegistered(WindowType::WhatsNew)) return false;
    UIController::Show(WindowType::WhatsNew);
    return true;
}

void WhatsNewUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    ctx.Reference(r, "buttonClose", buttonClose);
}
