#pragma once
// The show and hide animation of a popup, played beside its fade: a slide (PopupAnimationMove)
// or a zoom (PopupAnimationScale). Show() and Hide() build the whole sequence in unscaled time:
// the Before callback at 0, the animation's tween from 0, the After callback at its end.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

#include <optional>

namespace engine {
class ConfigReader;
class TemplateContext;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Common::UI {

class UIPopupAnimation : public engine::Behaviour {
public:
    /// Show and hide time of a popup without an animation, and of other windows shown as popups.
    static constexpr float ANIMATION_TIME_DEFAULT = 0.167f;

    virtual float ShowTime() const = 0;
    virtual engine::Tween ShowTween() = 0;
    virtual engine::TweenCallback BeforeShow() { return {}; }
    virtual engine::TweenCallback AfterShow() { return {}; }
    virtual float HideTime() const = 0;
    virtual engine::Tween HideTween() = 0;
    virtual engine::TweenCallback BeforeHide() { return {}; }
    virtual engine::TweenCallback AfterHide() { return {}; }

    engine::Sequence Show();
    engine::Sequence Hide();
};

class PopupAnimationMove final : public UIPopupAnimation {
public:
    static constexpr const char* kTypeName = "PopupAnimationMove";
    struct Instruction {
        float time = ANIMATION_TIME_DEFAULT;
        engine::Vector2 offset{0.0f};
        engine::Ease ease = engine::Ease::OutQuad;
        void Read(engine::ConfigReader& r);
    };

    engine::Ref<engine::ui::RectTransform> moveTarget;
    Instruction showParams;
    Instruction hideParams;

    float ShowTime() const override { return showParams.time; }
    float HideTime() const override { return hideParams.time; }
    engine::Tween ShowTween() override;
    engine::Tween HideTween() override;
    engine::TweenCallback BeforeShow() override;

    /// "moveTarget" (path:RectTransform), "showParams"/"hideParams" {time, offset, ease}.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    /// Taken on first use and never refreshed.
    engine::Vector2 RestingPosition();
    engine::Tween MoveTo(engine::Vector2 position, const Instruction& params);
    std::optional<engine::Vector2> m_resting;
};

class PopupAnimationScale final : public UIPopupAnimation {
public:
    static constexpr const char* kTypeName = "PopupAnimationScale";
    struct Instruction {
        float time = ANIMATION_TIME_DEFAULT;
        engine::Vector3 scale{1.0f};
        engine::Ease ease = engine::Ease::OutBack;
        void Read(engine::ConfigReader& r);
    };

    engine::Ref<engine::Transform> scaleTarget;
    Instruction showParams;
    Instruction hideParams;

    float ShowTime() const override { return showParams.time; }
    float HideTime() const override { return hideParams.time; }
    engine::Tween ShowTween() override;
    engine::Tween HideTween() override;
    engine::TweenCallback BeforeShow() override;

    /// "scaleTarget" (path), "showParams"/"hideParams" {time, scale, ease}.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Vector3 RestingScale();
    std::optional<engine::Vector3> m_resting;
};

}  // namespace Common::UI
