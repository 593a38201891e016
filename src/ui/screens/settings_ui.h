#pragma once
// The settings screen: sound and music, the language (any of the six, kept across launches; the
// device's language until one is picked), full screen, and the outbound links (rate us, more
// games, privacy policy). Closing it goes back to the screen it was opened from.
#include "ui/framework/ui_screen.h"

#include <string>
#include <vector>

class AudioSettingsButton;
namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

class SettingsUI final : public Common::UI::UIScreen {
public:
    static constexpr const char* kTypeName = "SettingsUI";

    struct LanguageButton {
        std::string code;
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::GameObject> selectedMark;
    };

    engine::Ref<engine::ui::RectTransform> bannerZone;
    std::vector<engine::Ref<engine::ui::Button>> topDownButtons;
    std::vector<engine::Ref<AudioSettingsButton>> soundEffectButtons;
    engine::Ref<engine::ui::Button> buttonClose, buttonRateUs, buttonMoreGames, buttonPolicy, buttonFullscreen;
    engine::Ref<engine::GameObject> fullscreenOn, fullscreenOff;
    std::vector<LanguageButton> languageButtons;

    void ButtonClose();
    void ButtonRateUs();
    void ButtonMoreGames();
    void ButtonPolicy();
    void ButtonFullscreen();
    void ButtonLanguage(const std::string& code);
    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void SyncView();
};
