#pragma once

/// Makes the movement and camera components known to templates: PlayerMovement, PlayerCamera,
/// CameraManager, ArrowHints, TraceParticles.
void RegisterMovementComponents();
/// Fills the match code's hooks this library answers: the player camera's win view.
void InstallMovementMatchHooks();
