/*
 * Links one button to one persisted setting. A click works out the new value, SetMuted stores it,
 * and SyncView then reads the setting back and redraws, so the look comes from what was stored and
 * not from the click. Sounds and music go through AudioManager when there is one, so that playing
 * channels and listeners follow; otherwise the key is written directly. The look is also refreshed
 * on Awake and each time the component is enabled.
 */
#include "audio/audio_settings_button.h"

#include "audio/audio_manager.h"
#include "core/persisted_keys.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace {

bool Muted(AudioSettingsButton::AudioType type) {
    AudioManager* manager = AudioManager::Instance();
    switch (type) {
        case AudioSettingsButton::AudioType::Sound:
            return manager ? manager->MuteSounds() : PersistedKeys::Mute_Sounds.Get();
        case AudioSettingsButton::AudioType::Music:
            return manager ? manager->MuteMusic() : PersistedKeys::Mute_Music.Get();
        // This key stores "enabled" where the other two store "muted", so it is negated here and
        // again in SetMuted.
        case AudioSettingsButton::AudioType::Vibration: return !PersistedKeys::Vibration_Enabled.Get();
    }
    return false;
}

// The manager keeps its own copy of a switch once it has read it, so writing only the key would
// leave a live manager on the old value. The direct write is for when Instance() gives none.
void SetMuted(AudioSettingsButton::AudioType type, bool muted) {
    AudioManager* manager = AudioManager::Instance();
    switch (type) {
        case AudioSettingsButton::AudioType::Sound:
            if (manager)
                manager->SetMuteSounds(muted);
            else
                PersistedKeys::Mute_Sounds.Set(muted);
            break;
        case AudioSettingsButton::AudioType::Music:
            if (manager)
                manager->SetMuteMusic(muted);
            else
                PersistedKeys::Mute_Music.Set(muted);
            break;
        case AudioSettingsButton::AudioType::Vibration: PersistedKeys::Vibration_Enabled.Set(!muted); break;
    }
}

// An absent or empty name gives null, which ShowStatus takes as "leave the sprite alone"; an
// unknown name is reported.
const engine::ui::Sprite* ReadSprite(const engine::ConfigReader& r, const char* field) {
    std::string name;
    r.Field(field, name);
    if (name.empty()) return nullptr;
    const engine::ui::Sprite* sprite = engine::ui::SpriteLibrary::Find(name);
    if (!sprite) r.Fail(r.FieldPath(field), "unknown sprite '" + name + "'");
    return sprite;
}

}  // namespace

bool AudioSettingsButton::IsOn() const { return !Muted(audioType); }

// Starts from the current state. With sounds on, muted begins as false: Switch turns it to true,
// Only_Off sets true, and Only_On keeps false. The value is written even when unchanged, so the
// manager's event is raised again.
void AudioSettingsButton::Click() {
    bool muted = !IsOn();
    switch (InteractionType) {
        case Interaction::Switch: muted = !muted; break;
        case Interaction::Only_Off: muted = true; break;
        case Interaction::Only_On: muted = false; break;
    }
    SetMuted(audioType, muted);
    SyncView();
}

void AudioSettingsButton::SyncView() { ShowStatus(IsOn()); }

void AudioSettingsButton::ShowStatus(bool on) {
    m_shownOn = on;
    if (engine::ui::Image* image = targetImage.Get()) {
        image->color = on ? colorOn : colorOff;
        // Both sprites are needed, since with only one the image could not change back; the colour
        // is applied either way.
        if (spriteOn && spriteOff) image->SetSprite(on ? spriteOn : spriteOff);
    }
    if (engine::GameObject* object = labelOn.Get()) object->SetActive(on);
    if (engine::GameObject* object = labelOff.Get()) object->SetActive(!on);
}

void AudioSettingsButton::Awake() {
    if (!button) button = gameObject().GetComponent<engine::ui::Button>();
    // No subscription is kept to cancel later, so the test of self is what makes a click do
    // nothing once this component is gone.
    engine::Ref<AudioSettingsButton> self(this);
    if (engine::ui::Button* b = button.Get())
        b->onClick.SubscribeForever([self] {
            if (self) self->Click();
        });
    SyncView();
}

// The setting may have changed elsewhere while this object was off.
void AudioSettingsButton::OnEnable() { SyncView(); }

void AudioSettingsButton::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    // Both keys are read into the same variable, "kind" last, so it wins when both are given:
    // "audioType" Music with "kind" Vibration makes a Vibration button. With neither, the button
    // controls sounds.
    std::string name = "Sounds";
    r.Field("audioType", name);
    r.Field("kind", name);
    if (name == "Sounds" || name == "Sound")
        audioType = AudioType::Sound;
    else if (name == "Music")
        audioType = AudioType::Music;
    else if (name == "Vibration")
        audioType = AudioType::Vibration;
    else
        r.Fail(r.FieldPath(r.Has("kind") ? "kind" : "audioType"), "expected \"Sounds\", \"Music\" or \"Vibration\"");
    std::string interaction = "Switch";
    r.Field("interaction", interaction);
    if (interaction == "Switch")
        InteractionType = Interaction::Switch;
    else if (interaction == "Only_Off")
        InteractionType = Interaction::Only_Off;
    else if (interaction == "Only_On")
        InteractionType = Interaction::Only_On;
    else
        r.Fail(r.FieldPath("interaction"), "expected \"Switch\", \"Only_Off\" or \"Only_On\"");
    r.Field("colorOn", colorOn);
    r.Field("colorOff", colorOff);
    spriteOn = ReadSprite(r, "spriteOn");
    spriteOff = ReadSprite(r, "spriteOff");
    ctx.Reference(r, "button", button);
    ctx.Reference(r, "targetImage", targetImage);
    ctx.Reference(r, "on", labelOn);
    ctx.Reference(r, "off", labelOff);
}
