#pragma once
#include "engine/core/event.h"
// The lives a lost classic match costs. For now only the count is kept (persisted as
// "Lives_Available"); the restore countdown comes with the lives screen work.
#include "engine/scene/component.h"

#include <cstdint>

class Lives : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lives";
    static constexpr std::int32_t MAX_LIVES = 5;

    /// The live component, found in the scene on first use; nullptr when there is none.
    static Lives* Instance();

    std::int32_t Available() const;
    /// Seconds until the next life comes back; 0 while every life is there.
    std::int32_t TimerSec() const { return 0; }
    /// One life fewer, never below 0.
    void UseLife();

    engine::Event<> OnAvailableValueChanged;
    engine::Event<> OnTimerValueChanged;
};
