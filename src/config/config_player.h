#pragma once
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/core/math.h"

#include <cstdint>
#include <string>

/// The player's tuning ("Data/ConfigPlayer").
struct ConfigPlayer {
    bool isInstant = false;
    float joystickSize = 100.0f;
    float movementSpeed = 10.0f;
    float deltaSpeedForExtraMass = 0.01f;
    float fullAnimationBlend = 0.5f;
    float fullAnimationSpeed = 1.5f;
    engine::PrefabRef actorPrefab;
    engine::Vector3 cameraOffset{0.0f, 1.0f, -0.8f};
    float cameraMinDistance = 25.0f;
    float cameraDistancePerMass = 0.05f;
    float cameraDamping = 2.0f;
    float cameraMinOrtSize = 12.0f;
    float cameraOrtSizePerMass = 0.02f;
    std::int32_t initialMass = 10;
    float deltaScaleForExtraMass = 0.01f;
    float cloneMovementSpeed = 9.0f;
    float cloneDeltaSpeedForExtraMass = 0.01f;

    /// The player's name, persisted as "Player_Nickname" (default "Player"), not part of the asset;
    /// cleaned on the way in and out (Nickname::Sanitize).
    static std::string SavedNickname();
    static void SetSavedNickname(const std::string& nickname);

    void Read(engine::ConfigReader& r);
};
