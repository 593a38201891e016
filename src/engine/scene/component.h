#pragma once
// Components and their lifecycle.
//
//   Awake      once, when the component first exists on an active object (after a whole template
//              has been built and its references resolved)
//   OnEnable   every time it becomes active and enabled (right after Awake the first time)
//   Start      once, at the start of the first frame it is active and enabled, before its Update
//   Update     every frame; LateUpdate after all Updates, routines, tweens and agents
//   OnDisable  every time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when it is destroyed, if Awake ran
//
// Only components that override Update or LateUpdate stay on the per-frame lists: the base
// versions take the component off their list the first time they run. Likewise only components
// whose type overrides OnTriggerEnter or OnTriggerExit hear triggers (see HearsTriggers): the
// physics makes no trigger pairs between colliders of which neither side has one.
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    /// Whether its type overrides OnTriggerEnter or OnTriggerExit. Known from the type when it is
    /// added through GameObject::AddComponent<T> or a template; true when not known.
    bool hearsTriggers() const { return m_hearsTriggers; }

    /// Active in the hierarchy and, for behaviours, enabled.
    bool isActiveAndEnabled() const { return m_live; }
    bool isDestroyPending() const { return m_destroyPending; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

protected:
    virtual bool IsBehaviour() const { return false; }
    virtual bool SelfEnabled() const { return true; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Behaviour;

    GameObject* m_gameObject = nullptr;
    bool m_awoken = false;
    bool m_live = false;  // OnEnable has run and OnDisable has not
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyPending = false;
    bool m_noUpdate = false;      // the base Update ran: the type does not override it
    bool m_noLateUpdate = false;
    bool m_hearsTriggers = true;
    bool m_listed = false;        // live and not pending destruction: in the registries of its types
    std::uint64_t m_attachOrder = 0;  // increases with every component added anywhere
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t m_updateSlot = kNoSlot;
    std::size_t m_lateUpdateSlot = kNoSlot;
};

/// Whether components of type T override a trigger hook (a member function pointer to an
/// inherited member names the class that declared it last).
template <class T>
inline constexpr bool HearsTriggers =
    !std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)> ||
    !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)>;

/// A component that can be switched on and off, and can run routines.
class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    /// Runs the routine to its first wait now, then once a frame after Update.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId& id);  // clears id
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

protected:
    bool IsBehaviour() const override { return true; }
    bool SelfEnabled() const override { return m_enabled; }

private:
    bool m_enabled = true;
};

}  // namespace engine
