#include "config/config_player.h"

#include "core/persisted_keys.h"

std::string ConfigPlayer::SavedNickname() { return PersistedKeys::Player_Nickname.Get(); }
void ConfigPlayer::SetSavedNickname(const std::string& nickname) { PersistedKeys::Player_Nickname.Set(nickname); }

void ConfigPlayer::Read(engine::ConfigReader& r) {
    r.Field("isInstant", isInstant);
    r.Field("joystickSize", joystickSize);
    r.Field("movementSpeed", movementSpeed);
    r.Field("deltaSpeedForExtraMass", deltaSpeedForExtraMass);
    r.Field("fullAnimationBlend", fullAnimationBlend);
    r.Field("fullAnimationSpeed", fullAnimationSpeed);
    r.Field("actorPrefab", actorPrefab);
    r.Field("cameraOffset", cameraOffset);
    r.Field("cameraMinDistance", cameraMinDistance);
    r.Field("cameraDistancePerMass", cameraDistancePerMass);
    r.Field("cameraDamping", cameraDamping);
    r.Field("cameraMinOrtSize", cameraMinOrtSize);
    r.Field("cameraOrtSizePerMass", cameraOrtSizePerMass);
    r.Field("initialMass", initialMass);
    r.Field("deltaScaleForExtraMass", deltaScaleForExtraMass);
    r.Field("cloneMovementSpeed", cloneMovementSpeed);
    r.Field("cloneDeltaSpeedForExtraMass", cloneDeltaSpeedForExtraMass);
}
