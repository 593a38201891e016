#pragma once
// Until the gameplay screen exists: the whole screen is its touch area. A press anywhere takes
// control of the pig (the floating joystick starts there), a release lets go.
#include "engine/scene/component.h"

class MatchTouchArea final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "MatchTouchArea";
    void Update() override;
};
