/*
 * Works out how many screen pixels make one canvas unit, and keeps the canvas registered with the
 * scene's UiSystem while it is enabled. The factor is computed on each call and never cached, so
 * size() and PixelsToUnits(), which divide by it, follow a resized window.
 */
#include "engine/ui/canvas.h"

#include "engine/assets/config_reader.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_enum_field.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Canvas::scaleFactor() const {
    // A factor of 0 or less becomes 1, since callers divide by it.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    const float refW = referenceResolution.x > 0.0f ? referenceResolution.x : 1.0f;
    const float refH = referenceResolution.y > 0.0f ? referenceResolution.y : 1.0f;
    // A 1080x1920 reference in a 1920x1080 window gives ratios 1.78 and 0.5625; the smaller one
    // makes the canvas about 3413x1920 units.
    if (scaleMode == CanvasScaleMode::Expand)
        return std::min(static_cast<float>(Screen::width()) / refW, static_cast<float>(Screen::height()) / refH);
    // In log space doubling and halving weigh the same: ratios 2 and 0.5 at match 0.5 give 1,
    // where a plain average would give 1.25.
    const float logW = std::log2(static_cast<float>(Screen::width()) / refW);
    const float logH = std::log2(static_cast<float>(Screen::height()) / refH);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

Rect Canvas::pixelRect() const {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { scene().Service<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    // With no UiSystem in the scene there is no list to leave.
    if (UiSystem* ui = scene().FindService<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::Load(const ConfigReader& r, TemplateContext&) {
    ReadEnum(r, "scaleMode", scaleMode,
             {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
              {"Expand", CanvasScaleMode::Expand}});
    r.Field("referenceResolution", referenceResolution);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("scaleFactor", constantScaleFactor);
    r.Field("sortingOrder", sortingOrder);
}

}  // namespace engine::ui
