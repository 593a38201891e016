#pragma once
// The base of every popup window: a back-key window that can carry a show/hide animation (a
// UIPopupAnimation on the same object) played beside its fade, and sounds for showing and hiding.
#include "ui/framework/ui_escapeable_canvas_group.h"

class AudioComponent;

namespace Common::UI {

class UIPopupAnimation;

class UIPopup : public UIEscapeableCanvasGroup {
public:
    static constexpr const char* kTypeName = "UIPopup";

    engine::Ref<AudioComponent> soundShow;
    engine::Ref<AudioComponent> soundHide;

    /// The animation on this object, looked up once; nullptr when there is none.
    UIPopupAnimation* Animation();
    float AnimationShowTime();
    float AnimationHideTime();
    void ShowByAnimation() { Show(AnimationShowTime()); }
    void HideByAnimation() { Hide(AnimationHideTime()); }

    /// With an animation, a non-zero time is replaced by the animation's (with a warning).
    void Show(float time) override;
    void Hide(float time) override;
    engine::Tween ShowTween(float time) override;
    engine::Tween HideTween(float time) override;
    void CustomReactions(ShowHideEvent event) override;

    /// "IsEscapeRepeatable", "soundShow", "soundHide" (paths to audio components).
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    bool lookedUpForAnimation = false;
    engine::Ref<UIPopupAnimation> m_animation;
};

}  // namespace Common::UI
