#include "ui/framework/show_hide_behaviour.h"

#include "engine/tween/tweens.h"

namespace Common::UI {

const char* ShowHideEventName(ShowHideEvent event) {
    switch (event) {
        case ShowHideEvent::BeforeShow: return "BeforeShow";
        case ShowHideEvent::AfterShow: return "AfterShow";
        case ShowHideEvent::BeforeHide: return "BeforeHide";
        case ShowHideEvent::AfterHide: return "AfterHide";
        case ShowHideEvent::ForceUpdate: return "ForceUpdate";
    }
    return "?";
}

void ShowHideBehaviour::ShowHideAction::Invoke() const {
    // A snapshot, as a combined delegate would be: actions subscribed while it runs wait for the
    // next time the event is raised.
    const std::vector<Action> actions = m_Action;
    for (const Action& action : actions)
        if (action) action();
}

std::array<ShowHideBehaviour::ShowHideAction, 5>& ShowHideBehaviour::Map() {
    if (!m_map) m_map = std::make_unique<std::array<ShowHideAction, 5>>();
    return *m_map;
}

void ShowHideBehaviour::Subscribe(ShowHideEvent event, Action action) {
    Map()[static_cast<std::size_t>(event)].m_Action.push_back(std::move(action));
}

void ShowHideBehaviour::UnsubscribeAll(ShowHideEvent event) { Map()[static_cast<std::size_t>(event)].m_Action.clear(); }

void ShowHideBehaviour::UnsubscribeAll() { m_map.reset(); }

void ShowHideBehaviour::Raise(ShowHideEvent event) {
    // The map may be replaced by a subscriber (UnsubscribeAll): take the action out first.
    const ShowHideAction action = Map()[static_cast<std::size_t>(event)];
    action.Invoke();
    CustomReactions(event);
}

void ShowHideBehaviour::ForceUpdate() { Raise(ShowHideEvent::ForceUpdate); }

void ShowHideBehaviour::Show(float time) { Transition(ShowHideEvent::BeforeShow, ShowHideEvent::AfterShow, time, true); }

void ShowHideBehaviour::Hide(float time) { Transition(ShowHideEvent::BeforeHide, ShowHideEvent::AfterHide, time, false); }

void ShowHideBehaviour::Transition(ShowHideEvent before, ShowHideEvent after, float time, bool show) {
    Raise(before);
    // Whatever was running with this element as its identifier (the other transition, a window's
    // own sequences) stops where it is, without its completion.
    engine::Tweens::Kill(engine::TweenId(*this), false);
    if (time <= 0.0f) {
        if (show)
            ShowFast();
        else
            HideFast();
        Raise(after);
        return;
    }
    engine::Tween tween = show ? ShowTween(time) : HideTween(time);
    engine::TweenCallback carried = tween.GetOnComplete();
    engine::Ref<ShowHideBehaviour> self(this);
    tween.OnComplete([carried, self, after] {
        if (carried) carried();
        if (ShowHideBehaviour* element = self.Get()) element->Raise(after);
    });
    tween.SetId(engine::TweenId(*this));
}

}  // namespace Common::UI
