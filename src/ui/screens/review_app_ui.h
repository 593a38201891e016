#pragma once
// A note to us after the rating prompt: a text field, sent nowhere (there is no address to send
// it to), and the form simply closes.
#include "ui/framework/ui_popup.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

class ReviewAppUI final : public Common::UI::UIPopup {
public:
    static constexpr const char* kTypeName = "ReviewAppUI";

    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Button> buttonSend;
    engine::Ref<engine::ui::Button> buttonClose;

    void ButtonClose();
    void ButtonSend();

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
