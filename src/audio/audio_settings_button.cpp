#include "audio/audio_settings_button.h"

#include "core/persisted_keys.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

bool AudioSettingsButton::IsOn() const {
    return kind == Kind::Music ? !PersistedKeys::Mute_Music.Get() : !PersistedKeys::Mute_Sounds.Get();
}

void AudioSettingsButton::Toggle() {
    if (kind == Kind::Music)
        PersistedKeys::Mute_Music.Set(IsOn());
    else
        PersistedKeys::Mute_Sounds.Set(IsOn());
    SyncView();
}

void AudioSettingsButton::SyncView() {
    const bool on = IsOn();
    if (engine::GameObject* object = onObject.Get()) object->SetActive(on);
    if (engine::GameObject* object = offObject.Get()) object->SetActive(!on);
}

void AudioSettingsButton::Awake() {
    if (!button) button = gameObject().GetComponent<engine::ui::Button>();
    engine::Ref<AudioSettingsButton> self(this);
    if (engine::ui::Button* b = button.Get())
        b->onClick.SubscribeForever([self] {
            if (self) self->Toggle();
        });
    SyncView();
}

void AudioSettingsButton::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    std::string name = "Sounds";
    r.Field("kind", name);
    if (name != "Sounds" && name != "Music") r.Fail(r.FieldPath("kind"), "expected \"Sounds\" or \"Music\"");
    kind = name == "Music" ? Kind::Music : Kind::Sounds;
    ctx.Reference(r, "button", button);
    ctx.Reference(r, "on", onObject);
    ctx.Reference(r, "off", offObject);
}
