#pragma once
// A window element that fades its whole subtree through a canvas group: shown, it is opaque,
// blocks the pointer and takes input; hidden, it is transparent and lets the pointer through.
// Fades start from the current alpha, so an interrupted fade carries on smoothly.
#include "engine/scene/object.h"
#include "ui/framework/show_hide_behaviour.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Common::UI {

class UICanvasGroup : public ShowHideBehaviour {
public:
    static constexpr const char* kTypeName = "UICanvasGroup";

    /// The canvas group on this object, added when missing.
    engine::ui::CanvasGroup& CanvasGroup();

    void ShowFast() override;
    engine::Tween ShowTween(float time) override;
    void HideFast() override;
    engine::Tween HideTween(float time) override;

private:
    engine::Tween FadeTo(float alpha, float time);

    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
};

}  // namespace Common::UI
