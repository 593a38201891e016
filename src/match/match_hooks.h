#pragma once
// Where the match code reaches subsystems built on top of it (movement, the camera, the bots,
// the screens). Those subsystems link this library, so it cannot call them; they
// fill these hooks when they start. An empty hook is skipped, so a match runs (and is tested)
// without them.
#include "engine/core/math.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class Collider;
class NavMeshAgent;
class Animator;
}  // namespace engine

class AbstractAgentHolder;
class FoodConsumer;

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

    // The bots (filled by InstallBotMatchHooks). The match loader builds bots through these.
    /// Wires a bot's freshly made actor and body together (movement, eater, nickname label,
    /// world wrapper) and returns its eater, not yet initialised; nullptr when the actor is no bot.
    static inline std::function<FoodConsumer*(engine::GameObject& actor, engine::GameObject& body)> wireBot;
    /// BotStats.foods: a new empty list with room for `capacity` bots.
    static inline std::function<void(int capacity)> resetBotList;
    static inline std::function<void(FoodConsumer& bot)> addBot;
    /// Removes an eaten bot; false when it was not listed (nothing to replace then).
    static inline std::function<bool(FoodConsumer& bot)> removeBot;

    // The match loader's view of the player's movement, the camera and the arrow hints (filled
    // by whoever assembles the game; see FoodSpawner).
    /// Gives the player's actor its movement (the body's agent, animator and tracer), makes the
    /// body the player camera's rig and brings the camera to its match view at once, so that what
    /// is placed next is tested against the view the player will see. Returns the transform the
    /// world wrapper follows (the rig); the loader uses the body when this is empty or null.
    static inline std::function<engine::Transform*(engine::GameObject& actor, AbstractAgentHolder& body)> wirePlayer;
    /// The path-finding agents of the player's movement and, while it exists, the clone's.
    static inline std::function<std::vector<engine::NavMeshAgent*>()> playerAgents;
    /// Whether the player camera sees a box (false, or empty, when there is no player camera).
    static inline std::function<bool(const engine::Bounds&)> cameraCanSee;
    /// The player camera follows the pig (true) or stands still.
    static inline std::function<void(bool)> setCameraFollow;
    /// The off-screen arrow starts tracking a rival body / forgets every body.
    static inline std::function<void(engine::Transform&)> trackArrow;
    static inline std::function<void()> clearArrows;

    static void ResetAll() {
        changePlayerCamera = nullptr;
        clearPlayerKiller = nullptr;
        setDidPlayerUseTheResurrection = nullptr;
        setUpCloneMovement = nullptr;
        wireBot = nullptr;
        resetBotList = nullptr;
        addBot = nullptr;
        removeBot = nullptr;
        wirePlayer = nullptr;
        playerAgents = nullptr;
        cameraCanSee = nullptr;
        setCameraFollow = nullptr;
        trackArrow = nullptr;
        clearArrows = nullptr;
    }
};
