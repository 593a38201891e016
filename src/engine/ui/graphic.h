#pragma once
// A UI element that draws: the base of Image and Text. It lays out through the RectTransform on
// its object (added when missing), draws in hierarchy order (later siblings on top) and is hit by
// pointer ray-casts when raycastTarget is set.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {

class RectTransform;
class UiMeshBuilder;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    /// Multiplied with color when drawing; buttons drive it for their tint transitions.
    Color tint = Color::White();

    RectTransform& rectTransform() const;
    /// Appends this graphic's triangles in screen pixels, with the inherited group alpha.
    virtual void Populate(UiMeshBuilder& mesh, float groupAlpha) = 0;
    /// True when a pointer at `screen` pixels hits this graphic (inside its rectangle by default).
    virtual bool HitTest(const Vector2& screen) const;

    void Awake() override;

protected:
    /// color * tint with the group alpha applied.
    Color DrawColor(float groupAlpha) const;
    Vector2 ToScreen(const Vector2& local) const;
};

}  // namespace engine::ui
