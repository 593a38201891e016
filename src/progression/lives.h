#pragma once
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
    /// One life fewer, never below 0.
    void UseLife();
};
