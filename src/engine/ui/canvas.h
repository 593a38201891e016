#pragma once
// The root of a UI tree, drawn on top of the 3D scene in screen space. Its rectangle covers the
// window; with ScaleWithScreenSize it is scaled so the reference resolution fits the window,
// matching width (0), height (1) or a blend in log space between them; with Expand the whole
// reference resolution always fits, and the canvas grows beyond it along the window's longer side
// (a portrait layout stays whole in a landscape window). Canvases with a higher
// sortingOrder draw on top (and are hit first).
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

namespace engine::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

class Canvas final : public Behaviour {
public:
    static constexpr const char* kTypeName = "Canvas";

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.5f;
    /// Used with ConstantPixelSize.
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;

    /// Screen pixels per canvas unit, from the screen size now.
    float scaleFactor() const;
    /// The canvas rectangle's size in canvas units.
    Vector2 size() const;
    /// The canvas in screen pixels (the whole window).
    Rect pixelRect() const;
    /// Turns a length in screen pixels into canvas units.
    float PixelsToUnits(float pixels) const { return pixels / scaleFactor(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Load(const ConfigReader& r, TemplateContext& ctx);
};

}  // namespace engine::ui
