#pragma once
// One sound or piece of music described on a screen or button. For now Execute only counts.
#include "engine/scene/component.h"

class AudioComponent : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AudioComponent";
    void Execute() { ++m_executed; }
    int executedCount() const { return m_executed; }

private:
    int m_executed = 0;
};
