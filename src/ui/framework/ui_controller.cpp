#include "ui/framework/ui_controller.h"

#include "core/persisted_keys.h"

void UIController::Show(WindowType type) {
    s_shown.push_back(type);
    OnShow().Invoke(type);
}
void UIController::HidePopup() { ++s_hidden; }
bool UIController::HasShownTutorial() { return PersistedKeys::Shown_Tutorial.Get(); }
bool UIController::HasShownTutorialDeath() { return PersistedKeys::Shown_Tutorial_Death.Get(); }
bool UIController::HasShownTutorialMenu() { return PersistedKeys::Shown_Tutorial_Menu.Get(); }
