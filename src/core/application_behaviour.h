#pragma once
// A component updated by the ApplicationEventManager instead of the engine's per-frame list: the
// eaters use it so their per-frame step runs in one tight pass, most recently enabled first.
// While enabled it is registered with the manager that exists at that moment; a behaviour
// enabled while there is no manager is never updated. Subclasses that override OnEnable or
// OnDisable call these versions too.
#include "engine/scene/component.h"

#include <cstddef>

class ApplicationEventManager;

class ApplicationBehaviour : public engine::Behaviour {
public:
    virtual void ManagedUpdate() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ApplicationEventManager;
    static constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);
    std::size_t m_registrySlot = kNotRegistered;
};
