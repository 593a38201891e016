/*
 * Funnels each Trigger method through Request, which counts the call, checks the player's setting
 * and only then runs the passed haptic call. Awake prepares the haptics and OnDisable releases
 * them.
 */
#include "services/vibration_manager.h"

#include "core/persisted_keys.h"
#include "engine/haptics/haptics.h"

using engine::Haptics;
using engine::HapticType;

template <class Play>
void VibrationManager::Request(Play play) {
    // Counted before the setting is read, so three taps with vibration off give requestCount 3 and
    // playedCount 0. playedCount rises only when the haptic call returns true.
    ++m_requests;
    if (!PersistedKeys::Vibration_Enabled.Get()) return;
    if (play()) ++m_played;
}

void VibrationManager::Awake() { Haptics::Prepare(); }

void VibrationManager::OnDisable() {
    Haptics::Release();
    // This override replaces the base version, so the singleton's own OnDisable has to be called
    // explicitly.
    Singleton<VibrationManager>::OnDisable();
}

void VibrationManager::TriggerDefault() {
    Request([] { return Haptics::PlayDefault(); });
}
void VibrationManager::TriggerVibrate() {
    Request([] { return Haptics::PlayVibrate(); });
}
void VibrationManager::TriggerSelection() {
    Request([] { return Haptics::Play(HapticType::Selection); });
}
void VibrationManager::TriggerSuccess() {
    Request([] { return Haptics::Play(HapticType::Success); });
}
void VibrationManager::TriggerWarning() {
    Request([] { return Haptics::Play(HapticType::Warning); });
}
void VibrationManager::TriggerFailure() {
    Request([] { return Haptics::Play(HapticType::Failure); });
}
void VibrationManager::TriggerLightImpact() {
    Request([] { return Haptics::Play(HapticType::LightImpact); });
}
void VibrationManager::TriggerMediumImpact() {
    Request([] { return Haptics::Play(HapticType::MediumImpact); });
}
void VibrationManager::TriggerHeavyImpact() {
    Request([] { return Haptics::Play(HapticType::HeavyImpact); });
}
