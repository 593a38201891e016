/*
 * Plays a source's clip on one reusable voice and its one-shots on voices of their own. Params
 * turns the public fields into backend settings, which go out at each start and again in every
 * SyncToBackend. Two pauses are kept apart: m_paused is the source's own, the listener's is read
 * from Audio, and a voice is held while either applies. Disabling the source gives all its voices
 * back.
 */
#include "engine/audio/audio_source.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

namespace {

// Past this many overlapping one-shots on one source the oldest is cut, so a burst of bites
// cannot use up the device's voices.
constexpr std::size_t kMaxOneShots = 16;
// The lower limit keeps the rate above 0, as VoiceParams requires, even for a zero or negative
// pitch.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;

}  // namespace

VoiceParams AudioSource::Params(float volumeScale, bool looping, float pitchScale) const {
    VoiceParams p;
    // The volume is clamped before scaling, so a volume of 3 with a scale of 0.5 gives 0.5, not
    // 1.5.
    p.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
    // The limits apply to the product: pitch 6 with a scale of 2 gives 12, cut to 8.
    p.pitch = std::clamp(pitch * pitchScale, kMinPitch, kMaxPitch);
    p.loop = looping;
    p.spatial = spatialBlend > 0.0f;
    p.position = p.spatial ? transform().position() : Vector3(0.0f);
    p.minDistance = std::max(minDistance, 0.0f);
    // The range never turns inside out: a minimum of 10 with a maximum of 5 gives 10 for both.
    p.maxDistance = std::max(maxDistance, p.minDistance);
    return p;
}

bool AudioSource::HeldByListener() const { return Audio::paused() && !ignoreListenerPause; }

bool AudioSource::VoiceActive(VoiceId v) const {
    const VoiceState state = Audio::backend().State(v);
    // Paused by the listener only still counts as playing; paused by Pause does not.
    return state == VoiceState::Playing || (state == VoiceState::Paused && !m_paused);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Debug("AudioSource on '{}': Play while disabled is ignored", name());
        return;
    }
    if (!clip) return;
    AudioBackend& backend = Audio::backend();
    if (!m_voice) m_voice = backend.CreateVoice();
    // With no voice left the sound is skipped; m_voice stays 0, so the next Play asks again.
    if (!m_voice) return;
    // Setting a clip stops the voice, and a replay of the same clip doesn't need it. Comparing
    // addresses is enough because the backend keeps the held clip alive, so no other clip can take
    // its address.
    if (m_voiceClip != clip.get()) {
        backend.SetVoiceClip(m_voice, clip);
        m_voiceClip = clip.get();
    }
    backend.SetVoiceParams(m_voice, Params(1.0f, loop));
    backend.Play(m_voice);
    m_paused = false;
    // Started and then held, so the clip begins from its start once the listener's pause ends.
    if (HeldByListener()) backend.Pause(m_voice);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale, float pitchScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    AudioBackend& backend = Audio::backend();
    // Makes room before asking for a voice, so the new sound can use the one just freed. New shots
    // are appended, which makes the front the oldest.
    if (m_oneShots.size() >= kMaxOneShots) {
        backend.DestroyVoice(m_oneShots.front().voice);
        m_oneShots.erase(m_oneShots.begin());
    }
    const VoiceId v = backend.CreateVoice();
    if (!v) return;
    backend.SetVoiceClip(v, oneShot);
    backend.SetVoiceParams(v, Params(volumeScale, false, pitchScale));
    backend.Play(v);
    if (m_paused || HeldByListener()) backend.Pause(v);
    // Both scales are stored because SyncToBackend works the settings out afresh each time.
    m_oneShots.push_back({v, volumeScale, pitchScale});
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::backend();
    if (m_voice) backend.Stop(m_voice);
    // One-shot voices are given back, while the main voice is only stopped and stays for the next
    // Play.
    for (const OneShot& shot : m_oneShots) backend.DestroyVoice(shot.voice);
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::Pause() {
    // Voices held by the listener count as playing, so a Pause during the listener's pause is
    // still recorded and outlasts it.
    if (!isPlaying()) return;
    m_paused = true;
    AudioBackend& backend = Audio::backend();
    if (m_voice) backend.Pause(m_voice);
    for (const OneShot& shot : m_oneShots) backend.Pause(shot.voice);
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    m_paused = false;
    // The listener still holds the voices; with m_paused cleared, ApplyPause resumes them when
    // that pause ends.
    if (HeldByListener()) return;
    AudioBackend& backend = Audio::backend();
    if (m_voice) backend.Resume(m_voice);
    for (const OneShot& shot : m_oneShots) backend.Resume(shot.voice);
}

bool AudioSource::isPlaying() const {
    if (m_voice && VoiceActive(m_voice)) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [this](const OneShot& shot) { return VoiceActive(shot.voice); });
}

float AudioSource::time() const { return m_voice ? Audio::backend().Offset(m_voice) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (m_voice) Audio::backend().SetOffset(m_voice, seconds);
}

void AudioSource::ApplyPause() {
    AudioBackend& backend = Audio::backend();
    const bool hold = m_paused || HeldByListener();
    auto apply = [&](VoiceId v) {
        // Acting on the present state leaves stopped voices alone and makes repeated calls
        // harmless.
        const VoiceState state = backend.State(v);
        if (hold && state == VoiceState::Playing) backend.Pause(v);
        if (!hold && state == VoiceState::Paused) backend.Resume(v);
    };
    if (m_voice) apply(m_voice);
    for (const OneShot& shot : m_oneShots) apply(shot.voice);
}

void AudioSource::SyncToBackend() {
    AudioBackend& backend = Audio::backend();
    if (m_voice) backend.SetVoiceParams(m_voice, Params(1.0f, loop));
    // Ended one-shots are found here, so their voices stay taken until the next sync. A paused one
    // is not Stopped and survives.
    std::erase_if(m_oneShots, [&](const OneShot& shot) {
        if (backend.State(shot.voice) == VoiceState::Stopped) {
            backend.DestroyVoice(shot.voice);
            return true;
        }
        backend.SetVoiceParams(shot.voice, Params(shot.volumeScale, false, shot.pitchScale));
        return false;
    });
}

void AudioSource::ReleaseVoices() {
    AudioBackend& backend = Audio::backend();
    if (m_voice) backend.DestroyVoice(m_voice);
    for (const OneShot& shot : m_oneShots) backend.DestroyVoice(shot.voice);
    ForgetVoices();
}

void AudioSource::ForgetVoices() {
    m_voice = 0;
    // Forgetting the clip too makes the next Play hand it to the new voice, even if it is the same
    // clip.
    m_voiceClip = nullptr;
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::OnEnable() {
    scene().Service<AudioSystem>().Add(*this);
    // Registered first, so the system already knows the source when its voice starts.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // This also clears m_paused, so a source disabled while paused does not come back paused.
    ReleaseVoices();
    if (AudioSystem* system = scene().FindService<AudioSystem>()) system->Remove(*this);
}

void AudioSource::Load(const ConfigReader& r, TemplateContext& /*context*/) {
    if (r.Has("clip")) {
        std::string clipName;
        r.Field("clip", clipName);
        if (!clipName.empty()) {
            clip = AudioLibrary::Get(clipName);
            // Get returns null for a name that is neither stored nor synthesized, and that is
            // reported against the clip field.
            if (!clip) r.Fail(r.FieldPath("clip"), "unknown audio clip '" + clipName + "'");
        }
    }
    r.Field("volume", volume);
    r.Field("pitch", pitch);
    r.Field("loop", loop);
    r.Field("mute", mute);
    r.Field("playOnAwake", playOnAwake);
    r.Field("spatialBlend", spatialBlend);
    r.Field("minDistance", minDistance);
    r.Field("maxDistance", maxDistance);
    r.Field("bypassListenerEffects", bypassListenerEffects);
    r.Field("ignoreListenerPause", ignoreListenerPause);
}

}  // namespace engine
