/*
 * Gives components access to their object and scene, and lets behaviours be switched on and off
 * and run routines. The scene does the work: it keeps the update lists, enters or leaves
 * components and owns the running routines. Most accessors need the component to be attached
 * first.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }
Scene& Component::scene() const { return m_gameObject->scene(); }
const std::string& Component::name() const {
    // Loaders run before the component is attached; a message they log must not crash.
    static const std::string unattached = "(not attached yet)";
    return m_gameObject ? m_gameObject->name : unattached;
}
const std::string& Component::tag() const { return m_gameObject->tag; }
bool Component::CompareTag(const std::string& t) const { return m_gameObject->tag == t; }

void Component::Update() {
    // Reached only when the type has no override or its override calls the base, which also takes
    // it off the list.
    m_noUpdate = true;
    scene().RemoveFromUpdateList(*this);
}

void Component::LateUpdate() {
    m_noLateUpdate = true;
    scene().RemoveFromLateUpdateList(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Before Awake or once destruction is pending, only the flag changes; the scene is not told.
    if (!m_awoken || m_destroyPending) return;
    if (enabled)
        scene().Enter(*this);
    else
        scene().Leave(*this);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("Routine not started: the object '{}' is inactive", name());
        // 0 means no routine: StopRoutine and IsRoutineRunning both accept it and do nothing.
        return 0;
    }
    return scene().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId& id) {
    if (id) scene().StopRoutine(id);
    id = 0;
}

void Behaviour::StopAllRoutines() { scene().StopRoutines(*this); }
bool Behaviour::IsRoutineRunning(RoutineId id) const { return id && scene().IsRoutineRunning(id); }

}  // namespace engine
