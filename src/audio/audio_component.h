#pragma once
// One sound or piece of music described on a screen or button; it asks AudioManager to play it.
// Each Execute picks one of `clip` and `altClips` uniformly, so repeated clicks can vary.
#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class ConfigReader;
class TemplateContext;
namespace ui {
class Button;
}
}  // namespace engine

class AudioComponent : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AudioComponent";

    enum class AudioType : int { Sound = 0, Music = 1 };

    AudioType type = AudioType::Sound;
    engine::AudioClipPtr clip;
    std::vector<engine::AudioClipPtr> altClips;
    /// 0..1. When a template gives none, the music or sound level of "Data/ConfigSounds" is used.
    float volume = 1.0f;
    bool executeOnStart = false;
    /// Music only.
    bool loop = false;
    /// Music only.
    float pitch = 1.0f;
    /// Stops every other music (not this component's clips) before playing.
    bool stopOtherMusic = false;
    /// Music only: obeys the sounds switch instead of the music switch.
    bool muteWithSounds = false;
    /// Each click on one of these plays this component.
    std::vector<engine::Ref<engine::ui::Button>> onClickAttachment;
    /// The clip picked last.
    engine::AudioClipPtr ReferenceClip;

    void Execute();
    /// How many times Execute was asked for, played or not (a muted switch still counts).
    int executedCount() const { return m_executed; }
    /// Stops the music channels playing any of this component's clips.
    void Stop();
    /// Whether a music channel plays one of this component's clips.
    bool isPlaying() const;
    /// `clip` then `altClips`, without repeats or empty entries.
    std::vector<engine::AudioClipPtr> Clips() const;

    void Start() override;
    /// "audioType": "Sound" | "Music" (or 0 | 1; default: Music for a "music_" clip), "clip", "altClips"
    /// (names in AudioLibrary), "volume", "executeOnStart", "loop" (default: true for music),
    /// "pitch", "stopOtherMusic", "muteWithSounds", "onClickAttachment" (paths to buttons).
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::AudioClipPtr PickClip() const;
    std::vector<engine::Subscription> m_clicks;
    bool m_volumeGiven = false;
    int m_executed = 0;
};
