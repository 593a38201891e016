/*
 * Gives drawable UI elements their shared defaults, passing hit tests and local-to-screen
 * conversion to the RectTransform on the same object.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform& Graphic::rectTransform() const {
    RectTransform* rt = GetComponent<RectTransform>();
    // Added on demand, so callers get a valid reference even before Awake has run.
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    return *rt;
}

void Graphic::Awake() { rectTransform(); }

bool Graphic::HitTest(const Vector2& screen) const { return rectTransform().ContainsScreenPoint(screen); }

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * tint;
    c.a *= groupAlpha;
    return c;
}

Vector2 Graphic::ToScreen(const Vector2& local) const { return rectTransform().LocalToScreen(local); }

}  // namespace engine::ui
