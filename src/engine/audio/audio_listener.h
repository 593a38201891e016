#pragma once
// Where the player hears from. One listener is in charge at a time: the one enabled last. Its
// transform feeds the backend each frame, so a listener on the pig moves with it. The static
// calls are the process-wide pause and master volume (see Audio).
#include "engine/scene/component.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    static constexpr const char* kTypeName = "AudioListener";

    static void SetPause(bool paused);
    static bool pause();
    /// Master volume, 0 to 1.
    static void SetVolume(float volume);
    static float volume();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
