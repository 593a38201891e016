#pragma once
// The time mode's clock. It counts the match down in game time, so a paused match (pause popup,
// result screens, a full-screen advert) does not lose seconds, and tells the gameplay screen the
// time left every frame and, once, that the time is up. The gameplay screen decides the winner.
#include "core/singleton.h"
#include "engine/core/event.h"

class AudioComponent;

class TimeModeManager final : public Singleton<TimeModeManager> {
public:
    static constexpr const char* kTypeName = "TimeModeManager";
    /// The last seconds, each of which starts with one tick.
    static constexpr float TICK_SECONDS = 5.0f;

    /// Raised every running frame with the seconds left (0 in the last one).
    engine::Event<float> OnTimerChanged;
    /// Raised once when the countdown has run out.
    engine::Event<> OnTimerEnd;

    /// Seconds of game time in one match.
    float timeLimit = 10.0f;
    engine::Ref<AudioComponent> timerSound;

    float timer = 0.0f;
    bool go = false;

    /// Starts a match's countdown from timeLimit.
    void Init();
    /// Stops the countdown without ending the match (the gameplay screen has gone).
    void CancelMode();

    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    /// The whole second last ticked (0: none yet in this countdown).
    int m_tickedSecond = 0;
};

void RegisterModeComponents();
