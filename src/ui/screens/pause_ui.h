#pragma once
// The pause popup over a running match: go on, leave for the main menu, sound and music.
#include "ui/framework/ui_popup.h"

#include <vector>

class AudioSettingsButton;
namespace engine::ui {
class Button;
}

class PauseUI final : public Common::UI::UIPopup {
public:
    static constexpr const char* kTypeName = "PauseUI";

    std::vector<engine::Ref<engine::ui::Button>> topDownButtons;
    std::vector<engine::Ref<AudioSettingsButton>> soundEffectButtons;
    engine::Ref<engine::ui::Button> buttonClose;
    engine::Ref<engine::ui::Button> buttonMainMenu;

    /// Closes the popup; game time resumes once it has hidden.
    void ButtonClose();
    void ButtonMainMenu();

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
