#pragma once
// Where the match code reaches subsystems built on top of it (movement, the camera, the bots,
// the screens). Those subsystems link this library, so it cannot call them; they
// fill these hooks when they start. An empty hook is skipped, so a match runs (and is tested)
// without them.
#include "engine/core/math.h"

#include <functional>

namespace engine {
class GameObject;
class Transform;
class Collider;
class NavMeshAgent;
class Animator;
}  // namespace engine

struct MatchHooks {
    /// The player camera switches to (true) or from its win view.
    static inline std::function<void(bool)> changePlayerCamera;
    /// Forgets the bot that last ate a player pig.
    static inline std::function<void()> clearPlayerKiller;
    /// The game-over screen's record that the player already used the resurrection.
    static inline std::function<void(bool)> setDidPlayerUseTheResurrection;
    /// Gives the new clone its movement (driving the copy's agent and animator) and its spawn
    /// obstacle around `obstacleCollider` (centre raised by 0.05).
    static inline std::function<void(engine::GameObject& cloneObject, engine::NavMeshAgent* agent,
                                     engine::Animator* animator, engine::Collider* obstacleCollider)>
        setUpCloneMovement;

    static void ResetAll() {
        changePlayerCamera = nullptr;
        clearPlayerKiller = nullptr;
        setDidPlayerUseTheResurrection = nullptr;
        setUpCloneMovement = nullptr;
    }
};
