#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent rectangle; where they differ the element stretches with
// the parent. The pivot is the point of the element's own rectangle that sits at anchoredPosition
// from the anchor reference point (the anchors' box interpolated by the pivot). Sizes are in
// canvas units. The GameObject's Transform still supplies scale and rotation about z (for punch
// and spin effects); its position is not used on UI objects.
//
// The layout pass (UiSystem) writes the computed rectangle and the local-to-screen mapping; until
// then they reflect the last layout. The pass leaves out what is under a group that can neither
// be seen nor hit (hidden windows); such an element is laid out when it is asked for its
// rectangle or mapping, from its parents as they are in the last pass.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <glm/mat3x3.hpp>

#include <cstdint>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

namespace engine::ui {

class Canvas;

class RectTransform final : public Component {
public:
    static constexpr const char* kTypeName = "RectTransform";

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    void SetAnchoredPosition(const Vector2& p) { anchoredPosition = p; }
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    /// Fills the parent: anchors 0..1 and zero offsets.
    void Stretch();
    /// Sets sizeDelta so the computed size becomes `size` (canvas units), using the last layout's
    /// parent size.
    void SetSizeWithCurrentAnchors(const Vector2& size);

    /// The element's rectangle in its own space: the pivot is the origin. Canvas units.
    const Rect& rect() const {
        Refresh();
        return m_rect;
    }
    /// Maps the element's own space to screen pixels (origin bottom-left, y up).
    const glm::mat3& localToScreen() const {
        Refresh();
        return m_localToScreen;
    }
    /// Axis-aligned bounds of the rectangle in screen pixels.
    Rect screenRect() const;
    /// Axis-aligned bounds of the rectangle in canvas units (origin at the canvas's lower-left).
    Rect canvasRect() const;
    Vector2 LocalToScreen(const Vector2& local) const;
    /// False when the mapping cannot be inverted (zero scale).
    bool ScreenToLocal(const Vector2& screen, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen) const;
    /// The canvas this element was last laid out in, or nullptr.
    Canvas* canvas() const;

    /// Computes this element's rectangle and mapping from its parent's (the layout pass).
    void LayoutIn(const Rect& parentRect, const glm::mat3& parentToScreen, Canvas* canvas);
    /// Root of a canvas: the rectangle is the whole canvas.
    void LayoutAsCanvas(const Vector2& canvasSize, float scaleFactor, Canvas* canvas);
    /// The layout pass leaves this element's children out: they are laid out when asked.
    void DeferChildren() { m_childrenDeferredPass = s_layoutPass; }
    /// Starts a layout pass: what was laid out before is from an earlier pass.
    static void BeginLayoutPass() { ++s_layoutPass; }

    void Load(const ConfigReader& r, TemplateContext& ctx);

private:
    void Refresh() const {
        if (m_laidOutPass != s_layoutPass) LayOutDeferred();
    }
    /// Lays the element out now if the last pass deferred it (an ancestor deferred its children
    /// and everything between is active); true when it is laid out for the last pass.
    bool LayOutDeferred() const;
    void Place(const Rect& parentRect, const glm::mat3& parentToScreen, Canvas* canvas) const;

    static inline std::uint64_t s_layoutPass = 1;
    mutable std::uint64_t m_laidOutPass = 0;
    mutable std::uint64_t m_childrenDeferredPass = 0;
    mutable Rect m_rect;
    mutable glm::mat3 m_localToScreen{1.0f};
    mutable Ref<Canvas> m_canvas;
};

}  // namespace engine::ui
