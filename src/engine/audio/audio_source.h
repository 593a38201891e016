#pragma once
// A sound player on a scene object. Its settings are plain fields; the AudioSystem hands them to
// the backend every frame (and Play does at once), so a change is heard by the next frame.
//
// One voice plays `clip` (Play, Pause, Stop); PlayOneShot adds short-lived voices that overlap
// it and each other, follow the source's volume, pitch, mute and position, and are cleared when
// they end. A source stops when it is disabled or destroyed. While the listener is paused
// (Audio::SetPause) the source is held unless ignoreListenerPause is set.
#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

class ConfigReader;
class TemplateContext;

class AudioSource final : public Behaviour {
public:
    static constexpr const char* kTypeName = "AudioSource";

    AudioClipPtr clip;
    /// 0 to 1.
    float volume = 1.0f;
    /// Playback rate (and so pitch); kept within 0.01 to 8.
    float pitch = 1.0f;
    bool loop = false;
    /// Silences the source while it keeps playing (time goes on).
    bool mute = false;
    /// Play `clip` when the source is enabled.
    bool playOnAwake = true;
    /// 0 is a flat 2D sound; above 0 the sound is placed at the object and fades with distance.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    /// The listener has no effects here; the flag is kept for the code that tags channels with it.
    bool bypassListenerEffects = false;
    /// Keeps playing while the listener is paused (menu sounds over a paused game).
    bool ignoreListenerPause = false;

    /// Plays `clip` from the start (restarts it when playing). Nothing without a clip or while
    /// the source is disabled.
    void Play();
    /// Plays a clip once on top of whatever plays, at volume * volumeScale and pitch * pitchScale
    /// (a bite that sounds higher without retuning the source).
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f, float pitchScale = 1.0f);
    /// Stops `clip` and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// Playing `clip` or a one-shot (a pause by the listener still counts as playing; Pause does not).
    bool isPlaying() const;
    /// Position in `clip` in seconds.
    float time() const;
    void SetTime(float seconds);
    std::size_t activeOneShotCount() const { return m_oneShots.size(); }

    /// Template fields: clip (a name in AudioLibrary), volume, pitch, loop, mute, playOnAwake,
    /// spatialBlend, minDistance, maxDistance, bypassListenerEffects, ignoreListenerPause.
    void Load(const ConfigReader& reader, TemplateContext& context);

    void OnEnable() override;
    void OnDisable() override;

    // For AudioSystem.
    /// Hands the current settings and position to the backend; drops finished one-shots.
    void SyncToBackend();
    /// Holds or releases the voices after a change of the listener's pause.
    void ApplyPause();
    /// Drops the voice ids without touching the backend (it is being replaced or closed).
    void ForgetVoices();
    /// The voice playing `clip` (0 before the first Play); tests inspect it in the null backend.
    VoiceId voice() const { return m_voice; }

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
        float pitchScale;
    };
    VoiceParams Params(float volumeScale, bool looping, float pitchScale = 1.0f) const;
    bool HeldByListener() const;
    bool VoiceActive(VoiceId voice) const;
    void ReleaseVoices();

    VoiceId m_voice = 0;
    const AudioClip* m_voiceClip = nullptr;  // which clip the voice holds (identity only)
    std::vector<OneShot> m_oneShots;
    bool m_paused = false;
};

}  // namespace engine
