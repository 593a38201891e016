#pragma once
// The game's sound output: music channels (as many as pieces play at once; never destroyed), the
// one channel every one-shot sound shares, and the two persisted switches "Mute_Sounds" and
// "Mute_Music". Screens and objects ask it through AudioComponent; world sounds play from their
// own sources (SoundModule).
//
// A music channel may be flagged muted-with-sounds (kept in its bypassListenerEffects setting):
// such music obeys the sounds switch, every other music the music switch. Muting sets volume 0
// and keeps playing, so unmuting brings back the volume last asked for each clip. Channels
// ignore the listener's pause: menus and the countdown are heard over a paused match.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <optional>
#include <unordered_map>
#include <vector>

class AudioManager final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AudioManager";
    static constexpr const char* AUTO_OBJECT_NAME = "Auto_AudioManager";
    static constexpr const char* CHANNEL_NAME = "Auto_AudioSource";

    /// The manager in the scene, or one created on "Auto_AudioManager" (kept across scene loads).
    /// nullptr only when no scene is active.
    static AudioManager* Instance();
    /// Whether the manager has been found or created.
    static bool Exists();

    bool MuteSounds();
    void SetMuteSounds(bool muted);
    bool MuteMusic();
    void SetMuteMusic(bool muted);

    /// Raised after a switch is set, with the new value.
    engine::Event<bool> OnMuteMusic;
    engine::Event<bool> OnMuteSound;

    /// Once on the sounds channel at clamp01(volume01), or at 0 while sounds are muted. One-shots
    /// overlap; pitch scales this one only.
    void PlaySound(const engine::AudioClipPtr& clip, float volume01, float pitch = 1.0f);
    void PlayMusic(const engine::AudioClipPtr& clip, float volume01, bool isLoop, float pitch, bool mustBeMutedLikeSound);
    /// Stops every playing music channel whose clip is in the list.
    void StopMusic(const std::vector<engine::AudioClipPtr>& clips);
    /// Stops every playing music channel whose clip is not in the list (empty: all music).
    void StopAllMusic(const std::vector<engine::AudioClipPtr>& exceptClips);
    void StopSounds();

    /// The clip a playing music channel holds (tests, the report); empty when none plays.
    std::vector<engine::AudioClipPtr> PlayingMusic() const;
    const std::vector<engine::Ref<engine::AudioSource>>& musicSources() const { return m_musicSources; }
    engine::AudioSource* soundsSource() const { return m_soundsSource.Get(); }

private:
    engine::AudioSource& CreateChannel();
    float CachedVolume(const engine::AudioClip* clip) const;

    std::vector<engine::Ref<engine::AudioSource>> m_musicSources;
    engine::Ref<engine::AudioSource> m_soundsSource;
    std::unordered_map<const engine::AudioClip*, float> m_volumeCache;
    std::optional<bool> _muteSounds;
    std::optional<bool> _muteMusic;
};
