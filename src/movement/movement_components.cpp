/*
 * Registers the movement component types with the engine and connects the match code's camera hook
 * to the player camera.
 */
#include "movement/movement_components.h"

#include "engine/assets/prefab.h"
#include "match/match_hooks.h"
#include "movement/arrow_hints.h"
#include "movement/camera_manager.h"
#include "movement/player_camera.h"
#include "movement/player_movement.h"
#include "movement/trace_particles.h"

void RegisterMovementComponents() {
    engine::RegisterComponent<PlayerMovement>();
    engine::RegisterComponent<PlayerCamera>();
    engine::RegisterComponent<CameraManager>();
    engine::RegisterComponent<ArrowHints>();
    engine::RegisterComponent<TraceParticles>();
}

void InstallMovementMatchHooks() {
    // The camera is looked up at each call, not captured, so a replaced camera is still found.
    MatchHooks::changePlayerCamera = [](bool winCamera) {
        if (PlayerCamera* camera = PlayerCamera::Instance()) camera->ChangeCamera(winCamera);
    };
}
