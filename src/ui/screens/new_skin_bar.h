#pragma once
// The notice that a skin was unlocked: a bar slides in from beginPos to endPos, stays, and the
// popup hides itself delay + speed seconds of real time after it started to show (also while the
// game is paused), sliding the bar back out.
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "ui/framework/ui_popup.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class NewSkinBar final : public Common::UI::UIPopup {
public:
    static constexpr const char* kTypeName = "NewSkinBar";

    float delay = 2.0f;
    float speed = 0.4f;
    engine::Vector2 beginPos{0.0f, 300.0f};
    engine::Vector2 endPos{0.0f, -120.0f};
    engine::Ref<engine::ui::RectTransform> barRect;
    engine::Ref<engine::GameObject> effects;
    /// Shows the name of the skin unlocked last (optional).
    engine::Ref<engine::ui::Text> skinNameText;

    /// The skin the bar announces next.
    static inline std::int32_t announcedSkin = -1;
    /// A skin's name in the current language ("SkinNames"); "" for none.
    static std::string SkinName(std::int32_t index);

    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Routine HideLater();
    void Slide(float toY, bool deactivateAtEnd);
    engine::RoutineId m_hide = 0;
    engine::Tween m_slide;
};
