/*
 * Turns anchors, pivot, offsets and size into a rectangle around the pivot and a matrix to screen
 * pixels. Place does this for ordinary elements and LayoutAsCanvas for a canvas root; both stamp
 * the element with the current pass number. The getters compare that stamp and, when it is old, go
 * through LayOutDeferred, which climbs to the nearest parent with a rectangle and lays out
 * downwards from there. Screen and canvas queries then work from the stored rectangle and matrix.
 */
#include "engine/ui/rect_transform.h"

#include "engine/assets/config_reader.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_math.h"

#include <cmath>

namespace engine::ui {
namespace {

// The Transform's scale and its rotation about z, which UI effects animate.
glm::mat3 TransformPart(const Transform& t) {
    const Vector3 s = t.localScale();
    glm::mat3 m = Scale2D({s.x, s.y});
    // Most elements are never turned: skip reading angles out of an identity rotation.
    const Quaternion& q = t.localRotation();
    // With x, y and z all zero the quaternion is the identity, so scale alone is enough.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return m;
    const float z = glm::radians(t.localEulerAngles().z);
    if (std::abs(z) > 1e-6f) m = Rotate2D(z) * m;
    return m;
}

// Maps all four corners, since a turn can make any of them the extreme one: a 100x50 rectangle
// turned by 90 degrees has 50x100 bounds. `divide` converts pixels to canvas units.
Rect Bounds(const glm::mat3& m, const Rect& r, float divide = 1.0f) {
    const Vector2 corners[4] = {Apply(m, {r.x, r.y}), Apply(m, {r.x + r.width, r.y}),
                                Apply(m, {r.x + r.width, r.y + r.height}), Apply(m, {r.x, r.y + r.height})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    lo /= divide;
    hi /= divide;
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

Canvas* RectTransform::canvas() const {
    Refresh();
    return m_canvas.Get();
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size 100 and position
// 0, offsetMin is -50; setting -30 gives delta 20, size 80 and position 10, and offsetMax is still
// 10 + 40 = 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 delta = v - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 delta = v - offsetMax();
    sizeDelta += delta;
    // Position and sizeDelta * pivot grow by the same amount, so offsetMin does not move.
    anchoredPosition += delta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

void RectTransform::SetSizeWithCurrentAnchors(const Vector2& size) {
    Refresh();
    // The computed size is anchor span plus sizeDelta, so the span is recovered by subtraction;
    // this relies on sizeDelta being what the last layout used. Width 300 with sizeDelta -20 means
    // a span of 320, and asking for 200 stores -120.
    const Vector2 anchorSpan = Vector2(m_rect.width, m_rect.height) - sizeDelta;
    sizeDelta = size - anchorSpan;
}

Rect RectTransform::screenRect() const { return Bounds(localToScreen(), rect()); }

Rect RectTransform::canvasRect() const {
    const Canvas* c = canvas();
    // Falls back to 1 without a canvas or a positive scale, which also avoids dividing by zero.
    const float scale = c && c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
    return Bounds(localToScreen(), rect(), scale);
}

Vector2 RectTransform::LocalToScreen(const Vector2& local) const { return Apply(localToScreen(), local); }

bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) const {
    const glm::mat3& toScreen = localToScreen();
    const float det = glm::determinant(toScreen);
    if (std::abs(det) < 1e-12f) return false;
    local = Apply(glm::inverse(toScreen), screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::LayoutIn(const Rect& parentRect, const glm::mat3& parentToScreen, Canvas* canvas) {
    Place(parentRect, parentToScreen, canvas);
}

// Const, writing only mutable fields, so that getters can lay out on demand. For a parent 400 wide
// starting at x -200, anchors 0 to 1, pivot 0.5 and sizeDelta -20: span 400, size 380, reference
// -200 + 0 + 200 = 0, and the rectangle starts at -190.
void RectTransform::Place(const Rect& parentRect, const glm::mat3& parentToScreen, Canvas* canvas) const {
    m_laidOutPass = s_layoutPass;
    const Vector2 parentSize{parentRect.width, parentRect.height};
    const Vector2 anchorSpan = (anchorMax - anchorMin) * parentSize;
    const Vector2 size = anchorSpan + sizeDelta;
    const Vector2 reference = parentRect.min() + anchorMin * parentSize + anchorSpan * pivot;
    m_rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Read right to left: scale and turn about the pivot, move the pivot into place in the
    // parent's space, then apply the parent's mapping.
    m_localToScreen = parentToScreen * Translate2D(reference + anchoredPosition) * TransformPart(transform());
    m_canvas = canvas;
}

void RectTransform::LayoutAsCanvas(const Vector2& canvasSize, float scaleFactor, Canvas* canvas) {
    m_laidOutPass = s_layoutPass;
    m_rect = {-pivot.x * canvasSize.x, -pivot.y * canvasSize.y, canvasSize.x, canvasSize.y};
    // Shifting by pivot * canvasSize puts the lower-left corner at screen (0, 0). Anchors and the
    // Transform's own scale and rotation play no part here.
    m_localToScreen = Scale2D(Vector2(scaleFactor)) * Translate2D(pivot * canvasSize);
    m_canvas = canvas;
}

// On false nothing is written, so the getters go on returning the previous layout.
bool RectTransform::LayOutDeferred() const {
    if (m_laidOutPass == s_layoutPass) return true;
    const GameObject& self = gameObject();
    if (!self.activeSelf() || self.isDestroyPending()) return false;
    // The nearest parent with a rectangle: objects without one pass their parent's on, as in the
    // layout pass.
    const RectTransform* parent = nullptr;
    for (const Transform* t = transform().parent(); t && !parent; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!go.activeSelf() || go.isDestroyPending()) return false;
        parent = go.GetComponent<RectTransform>();
    }
    if (!parent) return false;
    if (parent->m_laidOutPass == s_layoutPass) {
        // Laid out in this pass with its children: this element was not reached (it is new).
        if (parent->m_childrenDeferredPass != s_layoutPass) return false;
    } else if (!parent->LayOutDeferred()) {
        return false;
    }
    // The parent is up to date by now, so its fields are read directly.
    Place(parent->m_rect, parent->m_localToScreen, parent->m_canvas.Get());
    m_childrenDeferredPass = s_layoutPass;  // whatever is below waits for its turn too
    return true;
}

void RectTransform::Load(const ConfigReader& r, TemplateContext&) {
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("pivot", pivot);
    r.Field("anchoredPosition", anchoredPosition);
    r.Field("sizeDelta", sizeDelta);
    if (r.Has("stretch")) {
        bool stretch = false;
        r.Field("stretch", stretch);
        // Replaces the anchors, position and size read above; the pivot stays.
        if (stretch) Stretch();
    }
    // Offsets are applied after anchors and pivot, as they are relative to both.
    if (r.Has("offsetMin")) {
        Vector2 v;
        r.Field("offsetMin", v);
        SetOffsetMin(v);
    }
    // Setting the upper corner leaves the lower one alone, so both offsets hold when both are
    // given.
    if (r.Has("offsetMax")) {
        Vector2 v;
        r.Field("offsetMax", v);
        SetOffsetMax(v);
    }
}

}  // namespace engine::ui
