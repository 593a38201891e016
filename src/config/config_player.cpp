/*
 * Reads the player's tuning from its asset and keeps the nickname in the persisted store, two
 * paths that never meet. Read fills one object's fields, while the nickname functions are static
 * and need no loaded configuration. A field passed with two numbers is given that range; the
 * others go to the reader without one.
 */
#include "config/config_player.h"

#include "config/config_limits.h"
#include "config/nickname.h"
#include "core/persisted_keys.h"

// A store edited by hand (or written before names were cleaned) never reaches a label raw.
std::string ConfigPlayer::SavedNickname() { return Nickname::Sanitize(PersistedKeys::Player_Nickname.Get()); }
void ConfigPlayer::SetSavedNickname(const std::string& nickname) {
    PersistedKeys::Player_Nickname.Set(Nickname::Sanitize(nickname));
}

void ConfigPlayer::Read(engine::ConfigReader& r) {
    r.Field("isInstant", isInstant);
    using namespace ConfigLimits;
    r.Field("joystickSize", joystickSize, 0.0f, kMaxQuantity);
    r.Field("movementSpeed", movementSpeed, 0.0f, kMaxQuantity);
    r.Field("deltaSpeedForExtraMass", deltaSpeedForExtraMass);
    r.Field("fullAnimationBlend", fullAnimationBlend);
    r.Field("fullAnimationSpeed", fullAnimationSpeed);
    r.Field("actorPrefab", actorPrefab);
    r.Field("cameraOffset", cameraOffset);
    r.Field("cameraMinDistance", cameraMinDistance, 0.0f, kMaxQuantity);
    r.Field("cameraDistancePerMass", cameraDistancePerMass);
    r.Field("cameraDamping", cameraDamping, 0.0f, kMaxQuantity);
    r.Field("cameraMinOrtSize", cameraMinOrtSize, 0.0f, kMaxQuantity);
    r.Field("cameraOrtSizePerMass", cameraOrtSizePerMass);
    // Starts at 1, so a player without mass is out of range; the top of 100000000 doubles to
    // 200000000, well inside 32 bits.
    r.Field("initialMass", initialMass, 1, kMaxMass);
    r.Field("deltaScaleForExtraMass", deltaScaleForExtraMass);
    r.Field("cloneMovementSpeed", cloneMovementSpeed, 0.0f, kMaxQuantity);
    r.Field("cloneDeltaSpeedForExtraMass", cloneDeltaSpeedForExtraMass);
}
