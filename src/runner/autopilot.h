#pragma once
// The headless player: it steers the pig through the same pointer input a finger gives. It
// presses once in the middle of the screen and then holds the pointer one joystick radius away in
// the direction it wants to go: toward the most rewarding edible thing in view, and away from any
// pig big enough to eat it.
#include "engine/core/math.h"
#include "engine/scene/object.h"

#include <unordered_map>

class BaseFood;
class PlayerFood;

class Autopilot {
public:
    struct Decision {
        engine::Vector2 direction{0.0f};  // ground plane (x, z), unit length or zero
        bool fleeing = false;
        bool hasTarget = false;
    };

    /// What the pig should do now, looking `viewRadius` units around it.
    Decision Decide(const PlayerFood& pig, float viewRadius);
    /// Puts the pointer where a finger would be for `decision` (call between frames).
    void Drive(const Decision& decision, float joystickPixels);
    void Release();

private:
    // A target the pig makes no headway on (behind a fence, faster than the pig) is given up for
    // a while.
    void TrackProgress(BaseFood* target, float distance);

    engine::Ref<BaseFood> m_target;
    float m_bestDistance = 0.0f;
    float m_progressTimer = 0.0f;
    std::unordered_map<engine::Ref<BaseFood>, float> m_givenUp;  // until game time
    bool m_down = false;
    engine::Vector2 m_origin{0.0f};
    engine::Vector2 m_wander{0.0f, 1.0f};
    float m_wanderTimer = 0.0f;
};
