#pragma once
// The headless player: it steers the pig through the same pointer input a finger gives. It
// presses once in the middle of the screen and then holds the pointer one joystick radius away in
// the direction it wants to go: toward the most rewarding edible thing in view, and away from any
// pig big enough to eat it. It commits: a flight lasts a moment and ends only once the danger is
// well behind, a target is kept until something clearly better turns up, food behind a bigger
// pig is left alone, and a target it makes no headway on is given up for a while.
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
    static constexpr float FLEE_START = 0.15f;           // danger that starts a flight
    static constexpr float FLEE_END = 0.05f;             // danger below which a flight may end
    static constexpr float FLEE_COMMIT_SECONDS = 1.0f;   // shortest flight
    static constexpr float SWITCH_FACTOR = 1.5f;         // how much better a new target must score
    static constexpr float WANDER_AFTER_FLIGHT_SECONDS = 3.0f;
    static constexpr float TARGET_VIEW_SHARE = 0.75f;    // targets lie this far into the view
    // A way that passes this share of a bigger pig's reach would start a flight (1 - FLEE_START).
    static constexpr float FLEE_START_REACH = 1.0f - FLEE_START;

    // A target the pig makes no headway on (behind a fence, faster than the pig) is given up for
    // a while.
    void TrackProgress(BaseFood* target, float distance);

    engine::Ref<BaseFood> m_target;
    float m_bestDistance = 0.0f;
    float m_progressTimer = 0.0f;
    std::unordered_map<engine::Ref<BaseFood>, float> m_givenUp;  // until game time
    bool m_fleeing = false;
    float m_fleeTimer = 0.0f;
    engine::Vector2 m_fleeDirection{0.0f, 1.0f};
    bool m_down = false;
    engine::Vector2 m_origin{0.0f};
    engine::Vector2 m_wander{0.0f, 1.0f};
    float m_wanderTimer = 0.0f;
};
