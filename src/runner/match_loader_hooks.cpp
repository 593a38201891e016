/*
 * Fills the MatchHooks slots with small functions that pass the match loader's calls on to the
 * player movement, the camera and the arrow hints. The movement and bot libraries install their
 * own hooks first. The camera and the arrow hints are looked up at each call, not captured, so the
 * hooks can be installed before either exists, and a call made without them does nothing or
 * answers false.
 */
#include "runner/match_loader_hooks.h"

#include "bots/bot_components.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "match/abstract_agent_holder.h"
#include "match/match_hooks.h"
#include "movement/arrow_hints.h"
#include "movement/movement_components.h"
#include "movement/player_camera.h"
#include "movement/player_movement.h"
#include "world/spawn_obstacle.h"

void InstallMatchLoaderHooks() {
    InstallMovementMatchHooks();
    InstallBotMatchHooks();
    MatchHooks::wirePlayer = [](engine::GameObject& actor, AbstractAgentHolder& body) -> engine::Transform* {
        PlayerMovement* movement = actor.GetComponent<PlayerMovement>();
        // An existing movement component is reused and pointed at the new body, so wiring the same
        // actor again does not add a second one.
        if (!movement) movement = &actor.AddComponent<PlayerMovement>();
        movement->isClone = false;
        movement->agent = body.navMeshAgent;
        movement->animator = body.animator;
        movement->traceCreator = body.tracer;
        if (PlayerCamera* camera = PlayerCamera::Instance()) {
            camera->rig = &body.transform();
            camera->SetIsFollowMode(true);
            // Stand at the match view now, before anything is placed: its place and its
            // projection (the menus look through a perspective one; play is orthographic), so
            // "out of view" means out of the view the player gets.
            if (engine::Camera* view = camera->camera.Get()) view->orthographic = true;
            // Runs the camera's step by hand instead of waiting for the frame. The rig, the follow
            // mode and the projection have to be set before it.
            camera->LateUpdate();
        }
        return &body.transform();
    };
    MatchHooks::playerAgents = [] {
        std::vector<engine::NavMeshAgent*> agents;
        // The player's agent comes before the clone's. Whichever is missing is skipped, so the
        // list holds none, one or two.
        for (bool clone : {false, true})
            if (PlayerMovement* m = PlayerMovement::Find(clone))
                if (engine::NavMeshAgent* agent = m->agent.Get()) agents.push_back(agent);
        return agents;
    };
    MatchHooks::cameraCanSee = [](const engine::Bounds& bounds) {
        const PlayerCamera* camera = PlayerCamera::Instance();
        // With no camera nothing counts as seen.
        return camera && camera->CanSeeBounds(bounds);
    };
    MatchHooks::setCameraFollow = [](bool follow) {
        if (PlayerCamera* camera = PlayerCamera::Instance()) camera->SetIsFollowMode(follow);
    };
    MatchHooks::trackArrow = [](engine::Transform& body) {
        if (ArrowHints* hints = ArrowHints::Instance()) hints->Track(body);
    };
    MatchHooks::clearArrows = [] {
        if (ArrowHints* hints = ArrowHints::Instance()) hints->Clear();
    };
    MatchHooks::setUpCloneMovement = [](engine::GameObject& clone, engine::NavMeshAgent* agent,
                                        engine::Animator* animator, engine::Collider* obstacleCollider) {
        // Unlike wirePlayer, this does not look for components already there: call it once for
        // each clone.
        PlayerMovement::AddCloneMovement(clone, agent, animator);
        auto& obstacle = clone.AddComponent<SpawnObstacle>();
        obstacle.obstacleType = SpawnObstacle::ObstacleType::Agent;
        obstacle.obstacleCollider = obstacleCollider;
    };
}
