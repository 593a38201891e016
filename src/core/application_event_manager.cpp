/*
 * Keeps registered behaviours as raw pointers in a list and stores in each its index there, so
 * removal needs no search. Unregistering only empties the slot, because a pass may be walking the
 * list by index; the next pass closes the gaps before it starts.
 */
#include "core/application_event_manager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

void ApplicationEventManager::Awake() {
    if (s_instance && s_instance != this)
        engine::Log::Warning("ApplicationEventManager: a second registry on '{}' replaces the one on '{}'", name(),
                             s_instance->name());
    s_instance = this;
    scene().KeepAcrossLoads(gameObject());
}

void ApplicationEventManager::OnDestroy() {
    // Resetting the slots lets these behaviours register again with another registry.
    for (ApplicationBehaviour* b : _behaviours)
        if (b) b->m_registrySlot = ApplicationBehaviour::kNotRegistered;
    _behaviours.clear();
    m_count = 0;
    // A newer registry may have taken over already, and its pointer must survive this call.
    if (s_instance == this) s_instance = nullptr;
}

void ApplicationEventManager::Register(ApplicationBehaviour& behaviour) {
    if (behaviour.m_registrySlot != ApplicationBehaviour::kNotRegistered) return;
    behaviour.m_registrySlot = _behaviours.size();
    _behaviours.push_back(&behaviour);
    ++m_count;
}

void ApplicationEventManager::UnRegister(ApplicationBehaviour& behaviour) {
    const std::size_t slot = behaviour.m_registrySlot;
    // The pointer comparison also turns away a behaviour whose slot number came from another
    // registry.
    if (slot >= _behaviours.size() || _behaviours[slot] != &behaviour) return;
    _behaviours[slot] = nullptr;
    behaviour.m_registrySlot = ApplicationBehaviour::kNotRegistered;
    --m_count;
    m_hasHoles = true;
}

void ApplicationEventManager::Compact() {
    std::size_t out = 0;
    // For example [A, null, C] becomes [A, C], and the slot of C drops from 2 to 1.
    for (ApplicationBehaviour* b : _behaviours) {
        if (!b) continue;
        b->m_registrySlot = out;
        _behaviours[out++] = b;
    }
    _behaviours.resize(out);
    m_hasHoles = false;
}

void ApplicationEventManager::Update() { RunManagedUpdates(); }

void ApplicationEventManager::RunManagedUpdates() {
    if (m_updating) return;  // a behaviour asked for a pass from inside the pass
    if (m_hasHoles) Compact();
    m_updating = true;
    // Entries appended during the pass sit above the start index and wait for the next frame.
    for (std::size_t i = _behaviours.size(); i-- > 0;) {
        // OnDestroy called from inside the pass empties the list, so the index is checked again.
        if (i >= _behaviours.size()) continue;
        if (ApplicationBehaviour* b = _behaviours[i]) b->ManagedUpdate();
    }
    m_updating = false;
}
