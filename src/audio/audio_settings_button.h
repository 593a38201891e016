#pragma once
// A switch of the settings screens: the sounds, the music, or the gamepad's rumble, on the
// persisted settings. A click writes the new value (flipped, or always off, or always on) and the
// look follows: the image's colour and sprite, and the "on" or "off" object shown.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class ConfigReader;
class GameObject;
class TemplateContext;
namespace ui {
class Button;
class Image;
struct Sprite;
}  // namespace ui
}  // namespace engine

class AudioSettingsButton final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AudioSettingsButton";
    /// Which switch. Vibration is the rumble setting, kept here so every switch looks alike.
    enum class AudioType { Sound = 0, Music = 1, Vibration = 2 };
    enum class Interaction { Switch = 0, Only_Off = 1, Only_On = 2 };

    AudioType audioType = AudioType::Sound;
    Interaction InteractionType = Interaction::Switch;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> targetImage;
    engine::Color colorOff = engine::Color::White();
    engine::Color colorOn = engine::Color::White();
    const engine::ui::Sprite* spriteOff = nullptr;
    const engine::ui::Sprite* spriteOn = nullptr;
    engine::Ref<engine::GameObject> labelOff;
    engine::Ref<engine::GameObject> labelOn;

    /// On when the switch's sound is not muted (for Vibration: when rumble is enabled).
    bool IsOn() const;
    /// What a click does.
    void Click();
    /// Refreshes the look from the settings.
    void SyncView();
    bool shownStatus() const { return m_shownOn; }

    void Awake() override;
    void OnEnable() override;
    /// "kind" (or "audioType"): "Sounds" | "Music" | "Vibration"; "interaction": "Switch" |
    /// "Only_Off" | "Only_On"; "button" (default: this object's); "targetImage"; "colorOn",
    /// "colorOff"; "spriteOn", "spriteOff" (sprite names); "on", "off" (the label objects).
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void ShowStatus(bool on);
    bool m_shownOn = false;
};
