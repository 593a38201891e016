#pragma once
// A switch for the sounds or the music, on the persisted mute settings. Pressing its button flips
// the setting; its look (the "on" and "off" objects) follows the setting.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class ConfigReader;
class GameObject;
class TemplateContext;
namespace ui {
class Button;
}
}  // namespace engine

class AudioSettingsButton final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AudioSettingsButton";
    enum class Kind { Sounds, Music };

    Kind kind = Kind::Sounds;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> onObject;
    engine::Ref<engine::GameObject> offObject;

    /// On when the sounds (or the music) are not muted.
    bool IsOn() const;
    void Toggle();
    /// Refreshes the look from the settings.
    void SyncView();

    void Awake() override;
    /// "kind": "Sounds" | "Music", "button" (path:Button, default: this object's), "on", "off".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
