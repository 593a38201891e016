#pragma once
// The base of every screen window: a back-key window that makes room for an advert banner. The
// banner's height arrives in pixels and is turned into the units of the screen's canvas.
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_escapeable_canvas_group.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace Common::UI {

class UIScreen : public UIEscapeableCanvasGroup {
public:
    /// Pixels to canvas units: pixelHeight / canvas pixel height * canvas height.
    void FitBanner(float pixelHeight);
    virtual void FitBannerByUnits(float height) = 0;
    /// The nearest canvas above the screen, looked up once.
    engine::ui::Canvas* ParentCanvas();

protected:
    /// What most screens do: the banner zone takes the height, keeping its width.
    static void FitZone(engine::ui::RectTransform* bannerZone, float height);

private:
    engine::Ref<engine::ui::Canvas> m_canvas;
};

}  // namespace Common::UI
