#pragma once
// The managed-update registry. Every frame it calls ManagedUpdate on each registered behaviour,
// from the last registered to the first. Behaviours may register, unregister or destroy each
// other during the pass: a removed entry leaves a hole that is skipped and compacted away before
// the next pass, and an entry added during the pass runs from the next frame on, so every
// behaviour runs at most once per pass and none is skipped because another went away.
#include "core/application_behaviour.h"
#include "engine/scene/component.h"

#include <cstddef>
#include <vector>

class ApplicationEventManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ApplicationEventManager";

    /// The live registry, or nullptr before it is created or after it is destroyed.
    static ApplicationEventManager* Instance() { return s_instance; }

    /// Appends; a behaviour already registered is not added twice.
    void Register(ApplicationBehaviour& behaviour);
    void UnRegister(ApplicationBehaviour& behaviour);
    std::size_t registeredCount() const { return m_count; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    /// One pass over the registered behaviours (what Update does).
    void RunManagedUpdates();

private:
    void Compact();

    static inline ApplicationEventManager* s_instance = nullptr;
    // Registration order; nullptr marks a removed entry not yet compacted away.
    std::vector<ApplicationBehaviour*> _behaviours;
    std::size_t m_count = 0;
    bool m_hasHoles = false;
    bool m_updating = false;
};
