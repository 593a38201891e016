/*
 * Adds an optional animation and sounds to the back-key window. Show and Hide settle the duration
 * and pass it to the base class, while ShowTween and HideTween build the matching motion, joining
 * the base tween with the animation when there is one. Without an animation the base behaviour and
 * the caller's time are kept.
 */
#include "ui/framework/ui_popup.h"

#include "audio/audio_component.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "ui/framework/popup_animation.h"

namespace Common::UI {

UIPopupAnimation* UIPopup::Animation() {
    if (!lookedUpForAnimation) {
        // Set before the result is known, so a popup without an animation is not searched again; a
        // component added after the first call goes unnoticed.
        lookedUpForAnimation = true;
        m_animation = gameObject().GetComponent<UIPopupAnimation>();
    }
    return m_animation.Get();
}

float UIPopup::AnimationShowTime() {
    UIPopupAnimation* animation = Animation();
    return animation ? animation->ShowTime() : UIPopupAnimation::ANIMATION_TIME_DEFAULT;
}

float UIPopup::AnimationHideTime() {
    UIPopupAnimation* animation = Animation();
    return animation ? animation->HideTime() : UIPopupAnimation::ANIMATION_TIME_DEFAULT;
}

void UIPopup::Show(float time) {
    // Zero is passed through unchanged even with an animation. For example, Show(0.1) with an
    // animation whose ShowTime is 0.3 continues with 0.3, while Show(0) stays 0.
    if (time != 0.0f && Animation()) {
        time = AnimationShowTime();
        engine::Log::Warning("UIPopup Show() ignored \"time\" parameter, as it has the animation time.");
    }
    UIEscapeableCanvasGroup::Show(time);
}

void UIPopup::Hide(float time) {
    if (time != 0.0f && Animation()) {
        time = AnimationHideTime();
        engine::Log::Warning("UIPopup Hide() ignored \"time\" parameter, as it has the animation time.");
    }
    UIEscapeableCanvasGroup::Hide(time);
}

engine::Tween UIPopup::ShowTween(float time) {
    UIPopupAnimation* animation = Animation();
    if (!animation) return UIEscapeableCanvasGroup::ShowTween(time);
    engine::Sequence sequence = engine::Sequence::Create(scene());
    sequence.Insert(0.0f, UIEscapeableCanvasGroup::ShowTween(time));
    // Both parts start at 0, so they run side by side and the longer one sets the length of the
    // sequence.
    sequence.Insert(0.0f, animation->Show());
    sequence.SetUpdate(true);
    return sequence;
}

engine::Tween UIPopup::HideTween(float time) {
    UIPopupAnimation* animation = Animation();
    if (!animation) return UIEscapeableCanvasGroup::HideTween(time);
    engine::Sequence sequence = engine::Sequence::Create(scene());
    sequence.Insert(0.0f, UIEscapeableCanvasGroup::HideTween(time));
    sequence.Insert(0.0f, animation->Hide());
    sequence.SetUpdate(true);
    return sequence;
}

void UIPopup::CustomReactions(ShowHideEvent event) {
    // The base call comes first because it connects or disconnects the back key; the sounds are
    // optional.
    UIEscapeableCanvasGroup::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        if (AudioComponent* sound = soundShow.Get()) sound->Execute();
    } else if (event == ShowHideEvent::BeforeHide) {
        if (AudioComponent* sound = soundHide.Get()) sound->Execute();
    }
}

void UIPopup::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIEscapeableCanvasGroup::Load(r, ctx);
    ctx.Reference(r, "soundShow", soundShow);
    ctx.Reference(r, "soundHide", soundHide);
}

}  // namespace Common::UI
