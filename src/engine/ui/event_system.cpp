/*
 * Turns the pointer's position and button state into calls on UI components. Process finds the
 * topmost graphic under the pointer, stores the frame's position and movement in m_data, then runs
 * Hover, Press, Move and Release in that order. Each step uses FindHandler to climb from the hit
 * object to the nearest one with a willing handler, and Execute to call the handlers there. The
 * steps share m_data: Press records which objects take the press and the drag, Move and Release
 * act on those records, and Release clears them.
 */
#include "engine/ui/event_system.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

#include <cstdint>
#include <vector>

namespace engine::ui {
namespace {

// Handlers called so far: Process compares before and after to tell whether any ran.
std::uint64_t s_handlerCalls = 0;

template <class I>
bool Handles(const GameObject& go, const PointerEventData& data) {
    // A disabled component, or one that declines through WantsPointer, counts as no handler, so
    // FindHandler goes on to the parent.
    for (const auto& c : go.components())
        if (auto* h = ComponentCast<I>(c.get()); h && c->isActiveAndEnabled() && h->WantsPointer(data)) return true;
    return false;
}

/// The nearest object from `from` up through its parents with a live handler of I.
template <class I>
GameObject* FindHandler(GameObject* from, const PointerEventData& data) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (Handles<I>(t->gameObject(), data)) return &t->gameObject();
    return nullptr;
}

/// Calls every live handler of I on the object (handlers may destroy objects: components are
/// collected first and checked again before each call).
template <class I, class F>
bool Execute(GameObject* go, PointerEventData& data, F&& call) {
    if (!go) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (ComponentCast<I>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    bool any = false;
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = ComponentCast<I>(c);
        if (!h->WantsPointer(data)) continue;
        ++s_handlerCalls;
        call(*h);
        any = true;
    }
    return any;
}

}  // namespace

// Forgets the press, hover and focus without calling exit, up or deselect handlers. m_lastPosition
// is kept, so the next delta still measures real movement.
void EventSystem::OnSceneClosing() {
    m_data = {};
    m_pressed = false;
    m_hovered.Reset();
    m_selected.Reset();
}

void EventSystem::SetSelected(GameObject* object) {
    const Ref<GameObject> next(object);
    if (next == m_selected) return;
    GameObject* previous = m_selected.Get();
    // Stored before the handlers run, so currentSelected() already returns the new object inside
    // OnDeselect.
    m_selected = next;
    Execute<ISelectHandler>(previous, m_data, [](ISelectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, m_data, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::Process() {
    const std::uint64_t callsBefore = s_handlerCalls;
    UiSystem& ui = m_scene.Service<UiSystem>();
    const Vector2 position = Input::mousePosition();
    Graphic* hit = ui.Raycast(position);
    GameObject* over = hit ? &hit->gameObject() : nullptr;

    m_data.delta = position - m_lastPosition;
    m_data.position = position;
    m_data.pointerEnter = over;
    Hover(over);
    if (Input::GetMouseButtonDown(0) && !m_pressed) Press(over);
    if (m_pressed) Move(over);
    // The second test ends a press whose release edge was not seen. A press and release within one
    // frame run Press, Move and Release in the same call.
    if (m_pressed && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) Release(over);
    m_lastPosition = position;
    return s_handlerCalls != callsBefore;
}

void EventSystem::Hover(GameObject* over) {
    GameObject* previous = m_hovered.Get();
    if (previous == over) return;
    // Targets are compared instead of hit objects: moving from a button's label to its background
    // resolves to the same button both times, so it gets neither exit nor enter.
    GameObject* exitTarget = FindHandler<IPointerExitHandler>(previous, m_data);
    GameObject* enterTarget = FindHandler<IPointerEnterHandler>(over, m_data);
    m_hovered = over;
    if (exitTarget == enterTarget) return;
    Execute<IPointerExitHandler>(exitTarget, m_data, [&](IPointerExitHandler& h) { h.OnPointerExit(m_data); });
    Execute<IPointerEnterHandler>(enterTarget, m_data, [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_data); });
}

void EventSystem::Press(GameObject* over) {
    m_pressed = true;
    m_data.pressPosition = m_data.position;
    // Movement made before the press must not reach the handlers as part of it.
    m_data.delta = Vector2(0.0f);
    m_data.eligibleForClick = true;
    m_data.dragging = false;
    m_data.button = 0;

    // With nothing selectable under the pointer this passes null, which clears the focus.
    SetSelected(FindHandler<ISelectHandler>(over, m_data));
    GameObject* press = FindHandler<IPointerDownHandler>(over, m_data);
    if (press)
        Execute<IPointerDownHandler>(press, m_data, [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
    else
        press = FindHandler<IPointerClickHandler>(over, m_data);
    // Set after the down handlers have run, so OnPointerDown still sees pointerPress and
    // pointerDrag empty.
    m_data.pointerPress = press;
    m_data.pointerDrag = FindHandler<IDragHandler>(over, m_data);
}

void EventSystem::Move(GameObject*) {
    GameObject* drag = m_data.pointerDrag.Get();
    if (!drag) return;
    if (!m_data.dragging) {
        // Distance is measured from the press, not from the last frame: pressed at (100, 100), a
        // pointer at (106, 108) is 10 pixels away and starts a drag at the default threshold.
        if (glm::length(m_data.position - m_data.pressPosition) < dragThreshold) return;
        m_data.dragging = true;
        Execute<IBeginDragHandler>(drag, m_data, [&](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
        // A drag taken by another object (a scrolling panel under a button) cancels the press.
        GameObject* press = m_data.pointerPress.Get();
        // When one object takes both press and drag, eligibleForClick stays set, so releasing over
        // it still clicks.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, m_data, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
            m_data.eligibleForClick = false;
            m_data.pointerPress.Reset();
        }
    }
    // pointerDrag is checked again because OnBeginDrag may have destroyed the object.
    if (m_data.dragging && m_data.delta != Vector2(0.0f) && m_data.pointerDrag)
        Execute<IDragHandler>(m_data.pointerDrag.Get(), m_data, [&](IDragHandler& h) { h.OnDrag(m_data); });
}

void EventSystem::Release(GameObject* over) {
    m_pressed = false;
    GameObject* press = m_data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, m_data, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    GameObject* click = FindHandler<IPointerClickHandler>(over, m_data);
    // The null test matters: with no press and no click handler both pointers are null and would
    // compare equal.
    if (press && click == press && m_data.eligibleForClick) {
        ++m_data.clickCount;
        Execute<IPointerClickHandler>(click, m_data, [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
    }
    // End drag follows up and click, and the references are reset last, so all of these handlers
    // can still read them.
    if (m_data.dragging)
        Execute<IEndDragHandler>(m_data.pointerDrag.Get(), m_data, [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    m_data.dragging = false;
    m_data.eligibleForClick = false;
    m_data.pointerPress.Reset();
    m_data.pointerDrag.Reset();
}

}  // namespace engine::ui
