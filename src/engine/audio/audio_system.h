#pragma once
// The scene's sound service: after rendering's layout each frame it advances the backend's clock,
// places the listener and hands every enabled source's settings to the backend. Sources and
// listeners register while they are enabled.
#include "engine/scene/scene.h"

#include <vector>

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem final : public SceneService {
public:
    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;

    void OnFramePhase(FramePhase phase) override;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);

    /// The listener in charge (the last enabled), or nullptr.
    AudioListener* activeListener() const;
    const std::vector<AudioSource*>& sources() const { return m_sources; }

    /// Syncs now (the Render phase does it every frame).
    void Sync();
    void ApplyPause();
    void ForgetVoices();

private:
    Scene& m_scene;
    std::vector<AudioSource*> m_sources;
    std::vector<AudioListener*> m_listeners;
    bool m_warnedListeners = false;
};

}  // namespace engine
