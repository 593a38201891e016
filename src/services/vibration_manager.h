#pragma once
// Haptic taps. For now the requests are counted; passing them to the device comes with haptics.
#include "core/singleton.h"

class VibrationManager : public Singleton<VibrationManager> {
public:
    static constexpr const char* kTypeName = "VibrationManager";

    void TriggerDefault() { ++m_requests; }
    void TriggerVibrate() { ++m_requests; }
    void TriggerSelection() { ++m_requests; }
    void TriggerSuccess() { ++m_requests; }
    void TriggerWarning() { ++m_requests; }
    void TriggerFailure() { ++m_requests; }
    void TriggerLightImpact() { ++m_requests; }
    void TriggerMediumImpact() {
        ++m_requests;
        ++m_mediumImpacts;
    }
    void TriggerHeavyImpact() { ++m_requests; }

    int requestCount() const { return m_requests; }
    int mediumImpactCount() const { return m_mediumImpacts; }

private:
    int m_requests = 0;
    int m_mediumImpacts = 0;
};
