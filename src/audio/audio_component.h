#pragma once
// One sound or piece of music described on a screen or button. For now it only keeps what was
// asked of it (the clip, playing or stopped); the audio work makes it audible.
#include "engine/assets/config_reader.h"
#include "engine/scene/component.h"

#include <string>

namespace engine {
class TemplateContext;
}

class AudioComponent : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AudioComponent";

    /// The clip to play, by name (a music loop, a sound).
    std::string clip;

    void Execute() {
        ++m_executed;
        m_playing = true;
    }
    void Stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    int executedCount() const { return m_executed; }
    /// "clip".
    void Load(const engine::ConfigReader& r, engine::TemplateContext&) { r.Field("clip", clip); }

private:
    int m_executed = 0;
    bool m_playing = false;
};
