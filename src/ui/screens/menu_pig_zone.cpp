/*
 * Ties the drawing of the menu pig to a window's layout. Start looks up the owning window once,
 * and LateUpdate then passes the zone's screen rectangle to Renderings on each frame that window
 * is on top. The test reads UIController's popup stack first and falls back to the screen now
 * shown.
 */
#include "ui/screens/menu_pig_zone.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "progression/renderings.h"
#include "ui/framework/ui_canvas_group.h"
#include "ui/framework/ui_controller.h"

void MenuPigZone::Start() {
    // The nearest window above: the zone belongs to the screen or popup that holds it.
    for (engine::Transform* t = &transform(); t; t = t->parent())
        if (auto* window = t->gameObject().GetComponent<Common::UI::UICanvasGroup>()) {
            m_window = window;
            return;
        }
}

bool MenuPigZone::WindowOnTop() const {
    const Common::UI::UICanvasGroup* window = m_window.Get();
    UIController* controller = UIController::Instance();
    if (!window || !controller) return false;
    auto isBar = [controller](const Common::UI::UICanvasGroup* popup) {
        for (const UIController::PopupSetup& setup : controller->popupSetups)
            if (setup.type == WindowType::SkinUnlockedBar && setup.popup.Get() == popup) return true;
        return false;
    };
    // Read from the top down, the first live popup that is not the notice bar decides. With a shop
    // popup under the bar, a zone in the shop passes and one in the screen below fails.
    for (auto it = controller->popupsStack.rbegin(); it != controller->popupsStack.rend(); ++it) {
        const Common::UI::UICanvasGroup* popup = it->Get();
        if (!popup || isBar(popup)) continue;
        return popup == window;
    }
    return controller->nowShownScreen.Get() == window;
}

void MenuPigZone::LateUpdate() {
    if (!WindowOnTop()) return;
    Renderings* renderings = Renderings::Instance();
    const auto* zone = gameObject().GetComponent<engine::ui::RectTransform>();
    if (renderings && zone) renderings->ShowInScreenRect(zone->screenRect());
}
