#pragma once
// The movement trails of a pig and its speed multiplier. The trails themselves come with the
// movement effects; what the eaters need is here: the multiplier the movement applies and the
// fire-trail switch of the speed booster.
#include "engine/scene/component.h"

class TraceCreator : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "TraceCreator";

    /// Scales the pig's movement speed; 1 unless a speed booster runs.
    float multiplierSpeed = 1.0f;
    bool isActivate = false;
    bool isFire = false;

    void Activate(bool active) { isActivate = active; }
    void ChangeTraces(bool fireTrace) { isFire = fireTrace; }
};
