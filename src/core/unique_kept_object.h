#pragma once
#include "engine/scene/component.h"

/// Keeps its object across scene loads, one per name: a second object of the same name (the
/// copy a reloaded scene brings) is destroyed as soon as it wakes.
class UniqueKeptObject : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "UniqueKeptObject";
    void Awake() override;
};
