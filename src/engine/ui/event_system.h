#pragma once
// Routes the pointer (the mouse, or the first finger) to UI components, once a frame from the
// UI pass (see UiSystem). The target is the topmost raycast graphic under the pointer; each event
// goes to the nearest object from there up the hierarchy with a component that handles it.
//
//   press    select (ISelectHandler), pointer down; the pressed object is the down handler, or
//            the click handler when there is none
//   move     begin drag once the pointer is dragThreshold pixels from the press, then drag; when
//            the drag goes to another object than the press, the press is released without a click
//   release  pointer up to the pressed object; click when the release is over the same object's
//            click handler; end drag
//   hover    enter and exit as the topmost target changes
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_interfaces.h"

namespace engine::ui {

class EventSystem final : public SceneService {
public:
    explicit EventSystem(Scene& scene) : m_scene(scene) {}

    /// Pixels the pointer must move from the press before a drag begins.
    float dragThreshold = 10.0f;

    /// Reads Input and dispatches this frame's events (the UI pass calls it).
    /// Routes this frame's pointer; true when a handler was called (it may have changed the UI).
    bool Process();

    GameObject* currentSelected() const { return m_selected.Get(); }
    /// Moves keyboard focus, deselecting the previous object.
    void SetSelected(GameObject* object);
    /// The object under the pointer after the last Process.
    GameObject* hovered() const { return m_hovered.Get(); }
    /// The object the pointer is over: something on a UI canvas blocks it (gameplay touch checks).
    bool IsPointerOverUi() const { return static_cast<bool>(m_hovered); }
    const PointerEventData& pointer() const { return m_data; }

    void OnSceneClosing() override;

private:
    void Press(GameObject* over);
    void Move(GameObject* over);
    void Release(GameObject* over);
    void Hover(GameObject* over);

    Scene& m_scene;
    PointerEventData m_data;
    bool m_pressed = false;
    Vector2 m_lastPosition{0.0f};
    Ref<GameObject> m_hovered;
    Ref<GameObject> m_selected;
};

}  // namespace engine::ui
