/*
 * Converts a banner's pixel height into canvas units and hands it to the concrete screen's
 * FitBannerByUnits.
 */
#include "ui/framework/ui_screen.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Common::UI {

engine::ui::Canvas* UIScreen::ParentCanvas() {
    if (!m_canvas) m_canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    return m_canvas.Get();
}

void UIScreen::FitBanner(float pixelHeight) {
    engine::ui::Canvas* canvas = ParentCanvas();
    if (!canvas) return;
    const float pixels = canvas->pixelRect().height;
    // Guards the division below: 100 pixels on a canvas 2000 pixels and 1000 units high give 50
    // units.
    if (pixels <= 0.0f) return;
    FitBannerByUnits(pixelHeight / pixels * canvas->size().y);
}

void UIScreen::FitZone(engine::ui::RectTransform* bannerZone, float height) {
    if (bannerZone) bannerZone->sizeDelta.y = height;
}

}  // namespace Common::UI
