/*
 * Hands the engine the framework's concrete window, popup, animation and back-key types in one
 * plain function, which has to run before a template that names one of them is loaded.
 */
#include "ui/framework/framework_components.h"

#include "engine/assets/prefab.h"
#include "ui/framework/custom_toast.h"
#include "ui/framework/escape_handler.h"
#include "ui/framework/popup_animation.h"
#include "ui/framework/ui_controller.h"
#include "ui/framework/ui_dialog.h"
#include "ui/framework/ui_popup.h"

void RegisterFrameworkComponents() {
    // Abstract bases such as UIPopupAnimation are left out, since no object of theirs can be
    // created.
    engine::RegisterComponent<UIController>();
    engine::RegisterComponent<EscapeHandler>();
    engine::RegisterComponent<Common::UI::UICanvasGroup>();
    engine::RegisterComponent<Common::UI::UIEscapeableCanvasGroup>();
    engine::RegisterComponent<Common::UI::UIPopup>();
    engine::RegisterComponent<Common::UI::UIDialog>();
    engine::RegisterComponent<CustomToast>();
    engine::RegisterComponent<Common::UI::PopupAnimationMove>();
    engine::RegisterComponent<Common::UI::PopupAnimationScale>();
}
