/*
 * Builds the tween sequences that slide or zoom a popup in and out. The base class lays out the
 * timeline and asks the subclass for its callbacks, tween and duration. Both subclasses remember
 * the target's resting value on first use, because a finished hide can leave the target away from
 * it and a later show has to return there.
 */
#include "ui/framework/popup_animation.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"

namespace Common::UI {

namespace {

void ReadEase(const engine::ConfigReader& r, engine::Ease& ease) {
    // Without the field the instruction keeps its default, OutQuad for a move and OutBack for a
    // scale.
    if (!r.Has("ease")) return;
    std::string name;
    r.Field("ease", name);
    const std::optional<engine::Ease> parsed = engine::ParseEase(name);
    // Fail must not return, because the next line reads the optional.
    if (!parsed) r.Fail(r.FieldPath("ease"), "unknown easing '" + name + "'");
    ease = *parsed;
}

}  // namespace

void PopupAnimationMove::Instruction::Read(engine::ConfigReader& r) {
    r.Field("time", time);
    r.Field("offset", offset);
    ReadEase(r, ease);
}

void PopupAnimationScale::Instruction::Read(engine::ConfigReader& r) {
    r.Field("time", time);
    r.Field("scale", scale);
    ReadEase(r, ease);
}

engine::Sequence UIPopupAnimation::Show() {
    engine::Sequence sequence = engine::Sequence::Create(scene());
    // Put in ahead of the tween at the same time 0, since BeforeShow places the target where the
    // tween has to start.
    if (engine::TweenCallback before = BeforeShow()) sequence.InsertCallback(0.0f, before);
    sequence.Insert(0.0f, ShowTween());
    // ShowTime must equal the length of ShowTween for this to land at its end; both subclasses
    // take the two from showParams.time.
    if (engine::TweenCallback after = AfterShow()) sequence.InsertCallback(ShowTime(), after);
    sequence.SetUpdate(true);
    return sequence;
}

engine::Sequence UIPopupAnimation::Hide() {
    engine::Sequence sequence = engine::Sequence::Create(scene());
    if (engine::TweenCallback before = BeforeHide()) sequence.InsertCallback(0.0f, before);
    sequence.Insert(0.0f, HideTween());
    if (engine::TweenCallback after = AfterHide()) sequence.InsertCallback(HideTime(), after);
    sequence.SetUpdate(true);
    return sequence;
}

engine::Vector2 PopupAnimationMove::RestingPosition() {
    // Later calls must not read the target again, because after a hide it stands at
    // hideParams.offset. With no target, zero is remembered.
    if (!m_resting) m_resting = moveTarget ? moveTarget->anchoredPosition : engine::Vector2(0.0f);
    return *m_resting;
}

engine::Tween PopupAnimationMove::MoveTo(engine::Vector2 position, const Instruction& params) {
    engine::Ref<engine::ui::RectTransform> target = moveTarget;
    // The lambdas hold a Ref and test it, as the target can be destroyed while the tween runs.
    return engine::Tween::To([target] { return target ? target->anchoredPosition : engine::Vector2(0.0f); },
                             [target](engine::Vector2 p) {
                                 if (target) target->anchoredPosition = p;
                             },
                             position, params.time)
        .SetEase(params.ease)
        .SetUpdate(true)
        .SetTarget(engine::Ref<engine::Object>(target.Get()));
}

engine::TweenCallback PopupAnimationMove::BeforeShow() {
    // With a resting place of (0, 10) and an offset of (0, -200), the target jumps to (0, -190)
    // and slides back to (0, 10).
    const engine::Vector2 start = RestingPosition() + showParams.offset;
    engine::Ref<engine::ui::RectTransform> target = moveTarget;
    return [target, start] {
        if (target) target->anchoredPosition = start;
    };
}

engine::Tween PopupAnimationMove::ShowTween() { return MoveTo(RestingPosition(), showParams); }

// The hide offset is where the target goes, not an offset from its resting place.
engine::Tween PopupAnimationMove::HideTween() { return MoveTo(hideParams.offset, hideParams); }

void PopupAnimationMove::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "moveTarget", moveTarget);
    r.Field("showParams", showParams);
    r.Field("hideParams", hideParams);
}

engine::Vector3 PopupAnimationScale::RestingScale() {
    if (!m_resting) m_resting = scaleTarget ? scaleTarget->localScale() : engine::Vector3(1.0f);
    return *m_resting;
}

engine::TweenCallback PopupAnimationScale::BeforeShow() {
    // Called for its side effect: the resting scale has to be stored before the callback below
    // overwrites it.
    RestingScale();
    engine::Ref<engine::Transform> target = scaleTarget;
    const engine::Vector3 start = showParams.scale;
    return [target, start] {
        if (target) target->SetLocalScale(start);
    };
}

engine::Tween PopupAnimationScale::ShowTween() {
    // DOScale needs a target, so without one an idle tween of the same length keeps the sequence's
    // timing.
    if (!scaleTarget) return engine::Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, showParams.time).SetUpdate(true);
    return engine::tween::DOScale(*scaleTarget, RestingScale(), showParams.time).SetEase(showParams.ease).SetUpdate(true);
}

engine::Tween PopupAnimationScale::HideTween() {
    // Stored before the hide changes the scale, in case no show has done so yet.
    RestingScale();
    if (!scaleTarget) return engine::Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, hideParams.time).SetUpdate(true);
    return engine::tween::DOScale(*scaleTarget, hideParams.scale, hideParams.time).SetEase(hideParams.ease).SetUpdate(true);
}

void PopupAnimationScale::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "scaleTarget", scaleTarget);
    r.Field("showParams", showParams);
    r.Field("hideParams", hideParams);
}

}  // namespace Common::UI
