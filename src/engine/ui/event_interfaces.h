#pragma once
// What the event system tells UI components about the pointer. A component receives an event by
// implementing the interface; the event goes to the nearest object, from the topmost hit graphic
// up through its parents, that has a component implementing it and wanting it.
#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    /// Screen pixels, origin bottom-left.
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    int button = 0;
    /// The object under the pointer now (the topmost hit graphic's object).
    Ref<GameObject> pointerEnter;
    /// The object that received the press (down handler, else the click handler).
    Ref<GameObject> pointerPress;
    /// The object that receives drag events.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    /// A click needs the release over the object that took the press, with no drag taken by
    /// another object in between.
    bool eligibleForClick = false;
    int clickCount = 0;
};

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    /// Lets a component decline an event it implements (a label outside its links).
    virtual bool WantsPointer(const PointerEventData&) { return true; }
};

class IPointerDownHandler : public virtual IEventHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler : public virtual IEventHandler {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
/// Keyboard focus: a press selects the nearest selectable object and deselects the previous one.
class ISelectHandler : public virtual IEventHandler {
public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
