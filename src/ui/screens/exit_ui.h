#pragma once
// The leave confirmation. Over the main menu or the start-up screen, confirming quits the game;
// anywhere else it leaves the match for the main menu.
#include "engine/core/event.h"
#include "ui/framework/ui_popup.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class ExitUI final : public Common::UI::UIPopup {
public:
    static constexpr const char* kTypeName = "ExitUI";

    engine::Ref<engine::ui::Text> textMessage;
    engine::Ref<engine::ui::Button> buttonConfirm;
    engine::Ref<engine::ui::Button> buttonClose;

    void ButtonConfirm();
    void ButtonClose();
    void QuitApplication();

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    bool QuitsTheGame() const;
    engine::Subscription m_pause;
};
