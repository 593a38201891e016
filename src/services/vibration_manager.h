#pragma once
// The haptic effects the game can ask for, passed to the device's haptics (a gamepad's rumble on
// desktop; nothing without one). Taps are skipped while the player has switched vibration off in
// the settings ("Vibration_Enabled").
#include "core/singleton.h"

class VibrationManager : public Singleton<VibrationManager> {
public:
    static constexpr const char* kTypeName = "VibrationManager";

    void TriggerDefault();
    void TriggerVibrate();
    void TriggerSelection();
    void TriggerSuccess();
    void TriggerWarning();
    void TriggerFailure();
    void TriggerLightImpact();
    void TriggerMediumImpact();
    void TriggerHeavyImpact();

    /// Requests made (whether or not a device took them).
    int requestCount() const { return m_requests; }
    /// Requests a device played.
    int playedCount() const { return m_played; }

    void Awake() override;
    void OnDisable() override;

private:
    template <class Play>
    void Request(Play play);

    int m_requests = 0;
    int m_played = 0;
};
