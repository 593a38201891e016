#pragma once
// Focus loss and return. Losing focus raises OnPause; coming back raises OnResume with the real
// seconds spent away. A return with no recorded loss (the focus an application gets when it
// starts) raises nothing, so nobody mistakes the time since start-up for an absence.
#include "engine/core/event.h"
#include "engine/scene/component.h"

class ApplicationPauseManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ApplicationPauseManager";

    /// The live manager, found in the scene on first use; nullptr when there is none.
    static ApplicationPauseManager* Instance();

    engine::Event<> OnPause;
    /// Seconds of real time away.
    engine::Event<float> OnResume;
    /// Real time since start-up when focus was lost.
    float timeWhenPaused = 0.0f;

    void OnApplicationFocus(bool hasFocus) override;

private:
    bool m_paused = false;
    double m_pausedAt = 0.0;
};
