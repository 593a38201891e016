/*
 * Serves the sound of one scene, holding plain pointers to its enabled sources and listeners. In
 * the Render phase it advances the backend, then sends the listener's pose and each source's
 * settings. It is registered with Audio for its whole life, which is how pause changes and backend
 * swaps reach its sources.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(Scene& scene) : m_scene(scene) { Audio::Register(*this); }

AudioSystem::~AudioSystem() { Audio::Unregister(*this); }

void AudioSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    // The backend's clock is the process's, not the scene's: only the scene in play moves it.
    if (Scene::Active() == &m_scene || Scene::Active() == nullptr) Audio::backend().Update(Time::unscaledDeltaTime());
    // Runs after the clock has moved, so one-shots that ended in this step are dropped in the same
    // frame.
    Sync();
}

void AudioSystem::Add(AudioSource& source) {
    // A source entered twice would be synced twice a frame.
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(m_sources, &source); }

void AudioSystem::Add(AudioListener& listener) {
    // Erasing first moves a listener that is added again to the back, which is the place of the
    // one heard.
    std::erase(m_listeners, &listener);
    m_listeners.push_back(&listener);
    if (m_listeners.size() > 1 && !m_warnedListeners) {
        m_warnedListeners = true;
        Log::Warning("audio: {} audio listeners are enabled; '{}' (the last enabled) is the one heard",
                     m_listeners.size(), listener.name());
    }
}

void AudioSystem::Remove(AudioListener& listener) { std::erase(m_listeners, &listener); }

// When the last listener leaves, the one enabled before it takes over: with A then B, removing B
// makes A heard.
AudioListener* AudioSystem::activeListener() const { return m_listeners.empty() ? nullptr : m_listeners.back(); }

void AudioSystem::Sync() {
    AudioBackend& backend = Audio::backend();
    // Without a listener no pose is sent, and the sources are still synced.
    if (AudioListener* listener = activeListener()) {
        const Transform& t = listener->transform();
        backend.SetListenerPose(t.position(), t.forward(), t.up());
    }
    for (AudioSource* source : m_sources) source->SyncToBackend();
}

void AudioSystem::ApplyPause() {
    for (AudioSource* source : m_sources) source->ApplyPause();
}

void AudioSystem::ForgetVoices() {
    for (AudioSource* source : m_sources) source->ForgetVoices();
}

}  // namespace engine
