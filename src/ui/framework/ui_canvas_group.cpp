/*
 * Shows and hides a window by writing to one CanvasGroup component, either at once or through a
 * linear fade of its alpha. Pointer blocking and interactability are switched before or after the
 * fade, while ShowHideBehaviour chooses between the two paths and raises the events.
 */
#include "ui/framework/ui_canvas_group.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace Common::UI {

engine::ui::CanvasGroup& UICanvasGroup::CanvasGroup() {
    // A Ref whose component is gone yields null, and the group is then looked up or added again.
    if (engine::ui::CanvasGroup* group = m_canvasGroup.Get()) return *group;
    engine::ui::CanvasGroup* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
    m_canvasGroup = group;
    return *group;
}

void UICanvasGroup::ShowFast() {
    engine::ui::CanvasGroup& group = CanvasGroup();
    group.alpha = 1.0f;
    group.blocksRaycasts = true;
    group.interactable = true;
}

void UICanvasGroup::HideFast() {
    engine::ui::CanvasGroup& group = CanvasGroup();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    group.interactable = false;
}

engine::Tween UICanvasGroup::FadeTo(float alpha, float time) {
    engine::Ref<engine::ui::CanvasGroup> group(CanvasGroup());
    return engine::Tween::To([group] { return group ? group->alpha : 0.0f; },
                             [group](float a) {
                                 if (group) group->alpha = a;
                             },
                             alpha, time)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(engine::Ref<engine::Object>(group.Get()));
}

engine::Tween UICanvasGroup::ShowTween(float time) {
    engine::ui::CanvasGroup& group = CanvasGroup();
    // Blocks the pointer as the fade starts, so clicks do not reach what lies below, while the
    // window's own controls wait for the fade to complete. Transition carries this completion
    // along and runs it before AfterShow.
    group.blocksRaycasts = true;
    engine::Ref<engine::ui::CanvasGroup> ref(group);
    return FadeTo(1.0f, time).OnComplete([ref] {
        if (ref) ref->interactable = true;
    });
}

engine::Tween UICanvasGroup::HideTween(float time) {
    engine::ui::CanvasGroup& group = CanvasGroup();
    // Input goes off before the fade, so a closing window does not react to presses.
    group.blocksRaycasts = false;
    group.interactable = false;
    return FadeTo(0.0f, time);
}

}  // namespace Common::UI
