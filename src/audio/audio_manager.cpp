/*
 * Finds or creates the manager and plays everything through child audio sources: one shared by the
 * sounds, and a growing list for music. PlayMusic records the volume asked for each clip before
 * muting is applied, and the two setters read it back when a switch is turned off. The switches
 * are read from PersistedKeys on first use and kept in memory from then on. A setter updates the
 * channels, the stored key and the kept value, and only then raises its event.
 */
#include "audio/audio_manager.h"

#include "core/persisted_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace {

// Instance() is the only writer of this reference; Exists() just reads it. Being a function-local
// static, it is built on first use, whatever the start-up order.
engine::Ref<AudioManager>& Cached() {
    static engine::Ref<AudioManager> cached;
    return cached;
}

bool Playing(const engine::AudioSource& source) { return source.isPlaying(); }

// Matches by pointer, so two separately loaded clips with the same content count as different.
bool Contains(const std::vector<engine::AudioClipPtr>& clips, const engine::AudioClip* clip) {
    return std::any_of(clips.begin(), clips.end(), [clip](const engine::AudioClipPtr& c) { return c.get() == clip; });
}

}  // namespace

AudioManager* AudioManager::Instance() {
    engine::Ref<AudioManager>& cached = Cached();
    // A manager already due for destruction counts as gone, so that callers do not start music on
    // an object about to vanish.
    if (AudioManager* manager = cached.Get(); manager && !manager->isDestroyPending()) return manager;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    AudioManager* found = scene->FindObjectOfType<AudioManager>(true);
    if (!found) {
        engine::GameObject& holder = scene->CreateGameObject(AUTO_OBJECT_NAME);
        scene->KeepAcrossLoads(holder);
        found = &holder.AddComponent<AudioManager>();
    }
    cached = found;
    return found;
}

// Looks only at the cached reference and never searches the scene: a manager placed there gives
// false until Instance() has been called once.
bool AudioManager::Exists() {
    const AudioManager* manager = Cached().Get();
    return manager && !manager->isDestroyPending();
}

engine::AudioSource& AudioManager::CreateChannel() {
    engine::GameObject& child = scene().CreateGameObject(CHANNEL_NAME);
    child.transform().SetParent(&transform(), false);
    auto& source = child.AddComponent<engine::AudioSource>();
    // The source is set up to stay silent until PlaySound or PlayMusic uses it.
    source.playOnAwake = false;
    source.spatialBlend = 0.0f;
    source.ignoreListenerPause = true;
    return source;
}

// Gives 0 for a clip PlayMusic has never been asked for, so unmuting a channel with no known level
// leaves it silent.
float AudioManager::CachedVolume(const engine::AudioClip* clip) const {
    auto it = m_volumeCache.find(clip);
    return it == m_volumeCache.end() ? 0.0f : it->second;
}

// The stored key is read once. Later changes must go through SetMuteSounds, because a direct write
// to the key would not be noticed here. MuteMusic works the same way.
bool AudioManager::MuteSounds() {
    if (!_muteSounds) _muteSounds = PersistedKeys::Mute_Sounds.Get();
    return *_muteSounds;
}

bool AudioManager::MuteMusic() {
    if (!_muteMusic) _muteMusic = PersistedKeys::Mute_Music.Get();
    return *_muteMusic;
}

// One-shots are stopped outright, while music flagged as muted-with-sounds only drops to volume 0.
// Music asked for at 0.4 goes to 0 on mute and back to 0.4 on unmute.
void AudioManager::SetMuteSounds(bool muted) {
    if (muted) StopSounds();
    for (const auto& ref : m_musicSources) {
        engine::AudioSource* channel = ref.Get();
        if (!channel || !channel->bypassListenerEffects) continue;
        channel->volume = muted ? 0.0f : CachedVolume(channel->clip.get());
    }
    PersistedKeys::Mute_Sounds.Set(muted);
    _muteSounds = muted;
    // Raised last, so a listener that calls MuteSounds() already gets the new value.
    OnMuteSound.Invoke(muted);
}

void AudioManager::SetMuteMusic(bool muted) {
    for (const auto& ref : m_musicSources) {
        engine::AudioSource* channel = ref.Get();
        // The reverse of the test in SetMuteSounds: each live music channel obeys exactly one of
        // the two switches.
        if (!channel || channel->bypassListenerEffects) continue;
        channel->volume = muted ? 0.0f : CachedVolume(channel->clip.get());
    }
    PersistedKeys::Mute_Music.Set(muted);
    _muteMusic = muted;
    OnMuteMusic.Invoke(muted);
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, float volume01, float pitch) {
    if (!clip) return;
    // Created on the first sound, and again if the earlier source no longer exists.
    if (!m_soundsSource) m_soundsSource = &CreateChannel();
    engine::AudioSource* channel = m_soundsSource.Get();
    // A sound asked for while muted is not kept for later: it plays silently and is gone.
    const float volume = MuteSounds() ? 0.0f : std::clamp(volume01, 0.0f, 1.0f);
    channel->PlayOneShot(clip, volume, pitch);
}

void AudioManager::PlayMusic(const engine::AudioClipPtr& clip, float volume01, bool isLoop, float pitch,
                             bool mustBeMutedLikeSound) {
    if (!clip) return;
    float volume = std::clamp(volume01, 0.0f, 1.0f);
    // Must come before the mute check. Music asked for at 0.6 while muted starts at 0, but the
    // cache holds 0.6 for SetMuteMusic or SetMuteSounds to restore.
    m_volumeCache[clip.get()] = volume;
    if (mustBeMutedLikeSound ? MuteSounds() : MuteMusic()) volume = 0.0f;
    auto configure = [&](engine::AudioSource& channel) {
        channel.volume = volume;
        channel.bypassListenerEffects = mustBeMutedLikeSound;
        channel.loop = isLoop;
        channel.pitch = pitch;
    };
    // A channel that already holds the clip is used first, playing or not, so one clip never takes
    // up two channels. The new volume, loop, pitch and mute flag apply to it at once.
    for (const auto& ref : m_musicSources) {
        engine::AudioSource* channel = ref.Get();
        if (!channel || channel->clip != clip) continue;
        configure(*channel);
        // Asked again while it plays (the menu shown twice): it carries on, no restart.
        if (!Playing(*channel)) channel->Play();
        return;
    }
    // Reached only when no channel holds the clip. The first idle channel takes it and forgets its
    // old clip; if all are playing, a new one is added. With A playing and B stopped, asking for C
    // reuses B's channel, and asking then for D creates a third.
    engine::AudioSource* free = nullptr;
    for (const auto& ref : m_musicSources)
        if (engine::AudioSource* channel = ref.Get(); channel && !Playing(*channel)) {
            free = channel;
            break;
        }
    if (!free) {
        free = &CreateChannel();
        m_musicSources.emplace_back(free);
    }
    free->clip = clip;
    configure(*free);
    free->Play();
}

// A stopped channel stays in the list with its clip, ready for PlayMusic to start again or to hand
// to another clip.
void AudioManager::StopMusic(const std::vector<engine::AudioClipPtr>& clips) {
    for (const auto& ref : m_musicSources)
        if (engine::AudioSource* channel = ref.Get(); channel && Playing(*channel) && Contains(clips, channel->clip.get()))
            channel->Stop();
}

void AudioManager::StopAllMusic(const std::vector<engine::AudioClipPtr>& exceptClips) {
    for (const auto& ref : m_musicSources)
        if (engine::AudioSource* channel = ref.Get();
            channel && Playing(*channel) && !Contains(exceptClips, channel->clip.get()))
            channel->Stop();
}

// All sounds share one channel, so this cuts every one-shot still sounding. It does not create the
// channel when no sound has been played yet.
void AudioManager::StopSounds() {
    if (engine::AudioSource* channel = m_soundsSource.Get()) channel->Stop();
}

// Returns a snapshot in channel order, which need not be the order in which the pieces were
// started.
std::vector<engine::AudioClipPtr> AudioManager::PlayingMusic() const {
    std::vector<engine::AudioClipPtr> playing;
    for (const auto& ref : m_musicSources)
        if (engine::AudioSource* channel = ref.Get(); channel && Playing(*channel)) playing.push_back(channel->clip);
    return playing;
}
