/*
 * Turns pointer events into a tint and a click. The pointer handlers set two flags, state() works
 * out the current state from them and from IsInteractable(), and ApplyTint() moves m_tint towards
 * that state's colour and hands it to the graphic. The state is never stored, so a change in a
 * canvas group above the button shows at the next Update.
 */
#include "engine/ui/button.h"

#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

bool Button::IsInteractable() const { return interactable && CanvasGroup::StateAt(gameObject(), m_groups).interactable; }

// The order of the tests is the priority: a button disabled while held reads Disabled, and one
// held with the pointer moved off stays Pressed until OnPointerUp.
SelectableState Button::state() const {
    if (!IsInteractable()) return SelectableState::Disabled;
    if (m_pointerDown) return SelectableState::Pressed;
    if (m_pointerInside) return SelectableState::Highlighted;
    return SelectableState::Normal;
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint(true);
}

void Button::Update() { ApplyTint(false); }

void Button::ApplyTint(bool instant) {
    Color target = colors.normalColor;
    switch (state()) {
        case SelectableState::Normal:
            target = colors.normalColor;
            break;
        case SelectableState::Highlighted:
            target = colors.highlightedColor;
            break;
        case SelectableState::Pressed:
            target = colors.pressedColor;
            break;
        case SelectableState::Disabled:
            target = colors.disabledColor;
            break;
    }
    target = target * colors.colorMultiplier;
    if (instant || colors.fadeDuration <= 0.0f) {
        m_tint = target;
    } else {
        // Each frame covers a share of the gap that is left: with fadeDuration 0.1 and a 0.02 s
        // frame t is 0.2, and a frame of 0.1 s or more lands on the target.
        const float t = Time::unscaledDeltaTime() / colors.fadeDuration;
        m_tint = Color::Lerp(m_tint, target, t >= 1.0f ? 1.0f : t);
    }
    if (Graphic* g = targetGraphic.Get()) g->tint = m_tint;
}

void Button::OnPointerDown(PointerEventData&) {
    m_pointerDown = true;
    // Shows the press without a fade; the release is left to the next Update.
    ApplyTint(true);
}

void Button::OnPointerUp(PointerEventData&) { m_pointerDown = false; }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnPointerEnter(PointerEventData&) { m_pointerInside = true; }

void Button::OnPointerExit(PointerEventData&) { m_pointerInside = false; }

void Button::Load(const ConfigReader& r, TemplateContext& ctx) {
    r.Field("interactable", interactable);
    r.Field("normalColor", colors.normalColor);
    r.Field("highlightedColor", colors.highlightedColor);
    r.Field("pressedColor", colors.pressedColor);
    r.Field("disabledColor", colors.disabledColor);
    r.Field("colorMultiplier", colors.colorMultiplier);
    r.Field("fadeDuration", colors.fadeDuration);
    ctx.Reference(r, "targetGraphic", targetGraphic);
}

}  // namespace engine::ui
