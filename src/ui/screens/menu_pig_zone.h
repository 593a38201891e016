#pragma once
// The place of the menu pig in a window: a rectangle of the layout. Every frame its window is the
// one on top (its screen with no popup over it, or its popup at the top of the stack), it tells
// the menu pig to draw there, so the pig is laid out with the window in any screen shape and goes
// away with it. The new-skin notice bar passes over the menus without covering the pig.
//
//   { "name": "PigZone", "components": [ { "type": "RectTransform", ... }, { "type": "MenuPigZone" } ] }
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Common::UI {
class UICanvasGroup;
}

class MenuPigZone final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "MenuPigZone";

    /// Its window is the one the player sees on top.
    bool WindowOnTop() const;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<Common::UI::UICanvasGroup> m_window;
};
