#pragma once
// Everything on screen that can be shown and hidden: instantly, or with a fade or animation that
// runs in unscaled time (so windows animate while play is paused).
//
//   Show(time)  BeforeShow, then (instantly) AfterShow, or AfterShow when the show tween completes
//   Hide(time)  BeforeHide, then AfterHide in the same way
//
// Each event first runs the actions subscribed to it, in subscription order, then the virtual
// CustomReactions(event), where a concrete window does its own work (calling its base class
// first). A show or hide interrupted by another Show or Hide of the same element never raises its
// After event: the window controller relies on this to switch screens safely.
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Common::UI {

enum class ShowHideEvent : std::int32_t {
    BeforeShow = 0,
    AfterShow = 1,
    BeforeHide = 2,
    AfterHide = 3,
    ForceUpdate = 4,
};

const char* ShowHideEventName(ShowHideEvent event);

class ShowHideBehaviour : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    /// The combined action of one event: its subscribers in order.
    struct ShowHideAction {
        std::vector<Action> m_Action;
        void Invoke() const;
    };

    virtual void CustomReactions(ShowHideEvent /*event*/) {}
    virtual void ShowFast() = 0;
    virtual engine::Tween ShowTween(float time) = 0;
    virtual void HideFast() = 0;
    virtual engine::Tween HideTween(float time) = 0;
    /// Seconds; 0 or less is instant.
    virtual void Show(float time);
    virtual void Hide(float time);
    virtual void ForceUpdate();

    void Subscribe(ShowHideEvent event, Action action);
    void UnsubscribeAll(ShowHideEvent event);
    /// Drops every subscription of every event.
    void UnsubscribeAll();

protected:
    void Raise(ShowHideEvent event);

private:
    void Transition(ShowHideEvent before, ShowHideEvent after, float time, bool show);
    std::array<ShowHideAction, 5>& Map();

    std::unique_ptr<std::array<ShowHideAction, 5>> m_map;
};

}  // namespace Common::UI
