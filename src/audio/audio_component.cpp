/*
 * Turns the clips and settings of a template into requests to AudioManager. Load fills the fields,
 * Start hooks the button clicks and may play at once, and Execute picks a clip, settles its volume
 * and sends it on as a sound or as music. Picking, stopping and the playing check share the list
 * from Clips(), so they agree on which clips are the component's own. Execute may bring a manager
 * into being, while Stop and isPlaying leave things alone when there is none.
 */
#include "audio/audio_component.h"

#include "audio/audio_manager.h"
#include "audio/sound_variation.h"
#include "config/config_sounds.h"
#include "config/static_data.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synthesizer.h"
#include "engine/ui/button.h"

#include <algorithm>
#include <limits>

// Compares clips by pointer and keeps first-seen order: clip A with altClips {A, null, B} gives
// {A, B}. A clip listed twice therefore gets no better odds in PickClip.
std::vector<engine::AudioClipPtr> AudioComponent::Clips() const {
    std::vector<engine::AudioClipPtr> clips;
    auto add = [&](const engine::AudioClipPtr& c) {
        if (c && std::find(clips.begin(), clips.end(), c) == clips.end()) clips.push_back(c);
    };
    add(clip);
    for (const auto& alt : altClips) add(alt);
    return clips;
}

// Returns null when the component has no clips; Execute relies on that to stop early. With draws
// of 0.7, 0.2 and 0.5 the second clip wins.
engine::AudioClipPtr AudioComponent::PickClip() const {
    // Each candidate draws a number and the smallest wins: a uniform pick.
    engine::AudioClipPtr best;
    float smallest = std::numeric_limits<float>::max();
    for (const auto& candidate : Clips()) {
        const float draw = SoundDraw();
        if (draw < smallest) {
            smallest = draw;
            best = candidate;
        }
    }
    return best;
}

void AudioComponent::Execute() {
    ++m_executed;
    AudioManager* manager = AudioManager::Instance();
    ReferenceClip = PickClip();
    if (!manager || !ReferenceClip) return;
    // The component's own clips are spared because PlayMusic lets a piece that is already playing
    // carry on; stopping it here would make it start over.
    if (stopOtherMusic) manager->StopAllMusic(Clips());
    // A template that names no volume gets the designers' level for its kind.
    float level = volume;
    // Only Load sets m_volumeGiven, so a volume assigned from code still gives way to the config's
    // level. Without a config the volume field is used as it stands.
    if (!m_volumeGiven)
        if (const auto config = StaticData::SoundConfig())
            level = type == AudioType::Music ? config->musicVolume : config->soundVolume;
    if (type == AudioType::Sound)
        manager->PlaySound(ReferenceClip, level);
    else
        manager->PlayMusic(ReferenceClip, level, loop, pitch, muteWithSounds);
}

void AudioComponent::Stop() {
    if (AudioManager::Exists())
        if (AudioManager* manager = AudioManager::Instance()) manager->StopMusic(Clips());
}

bool AudioComponent::isPlaying() const {
    if (!AudioManager::Exists()) return false;
    const std::vector<engine::AudioClipPtr> mine = Clips();
    // Exists() has just shown that the cached manager is alive, so Instance() returns that one and
    // cannot be null here.
    for (const auto& playing : AudioManager::Instance()->PlayingMusic())
        if (std::find(mine.begin(), mine.end(), playing) != mine.end()) return true;
    return false;
}

void AudioComponent::Start() {
    if (executeOnStart) Execute();
    // The handlers hold a Ref and test it before use, so a click that arrives after the component
    // is gone does nothing.
    engine::Ref<AudioComponent> self(this);
    for (const auto& ref : onClickAttachment)
        if (engine::ui::Button* button = ref.Get())
            m_clicks.push_back(button->onClick.Subscribe([self] {
                if (self) self->Execute();
            }));
}

void AudioComponent::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    // An empty name means "no clip" and gives null without complaint; only a name the library
    // lacks is reported. Null entries may land in altClips, and Clips() drops them.
    auto clipNamed = [&](const std::string& name, const std::string& field) -> engine::AudioClipPtr {
        if (name.empty()) return nullptr;
        engine::AudioClipPtr found = engine::AudioLibrary::Get(name);
        if (!found) r.Fail(field, "unknown audio clip '" + name + "'");
        return found;
    };
    std::string clipName;
    r.Field("clip", clipName);
    clip = clipNamed(clipName, r.FieldPath("clip"));
    std::vector<std::string> altNames;
    r.Field("altClips", altNames);
    altClips.clear();
    for (const std::string& name : altNames) altClips.push_back(clipNamed(name, r.FieldPath("altClips")));

    // These defaults must be set before "audioType" and "loop" are read, so that the template can
    // override them. They follow the main clip's name alone, and loop does not follow an explicit
    // "audioType": Music given for a clip that is not music stays unlooped unless "loop" says
    // otherwise.
    const bool music = engine::Synthesizer::IsMusic(clipName);
    type = music ? AudioType::Music : AudioType::Sound;
    loop = music;
    if (r.Has("audioType")) {
        const auto& node = r.node().at("audioType");
        if (node.is_string()) {
            std::string name;
            r.Field("audioType", name);
            if (name != "Sound" && name != "Music") r.Fail(r.FieldPath("audioType"), "expected \"Sound\" or \"Music\"");
            type = name == "Music" ? AudioType::Music : AudioType::Sound;
        } else {
            int value = 0;
            // The bounds match the two values of AudioType, which the cast below depends on.
            r.Field("audioType", value, 0, 1);
            type = static_cast<AudioType>(value);
        }
    }
    // Presence is recorded apart from the value, so an explicit volume of 1 is kept while an
    // absent one falls back to the config in Execute.
    m_volumeGiven = r.Has("volume");
    r.Field("volume", volume, 0.0f, 1.0f);
    r.Field("executeOnStart", executeOnStart);
    r.Field("loop", loop);
    r.Field("pitch", pitch, 0.01f, 8.0f);
    r.Field("stopOtherMusic", stopOtherMusic);
    r.Field("muteWithSounds", muteWithSounds);
    ctx.ReferenceList(r, "onClickAttachment", onClickAttachment);
}
