#pragma once
// A popup with a message and option buttons (yes / no). Define() wires each button to the
// options of its type; an option marked as the escape action also answers the back key.
//
//   dialog.Define(text, {{UIDialog::OptionType::Yes, accept, false},
//                        {UIDialog::OptionType::No, decline, true}});
#include "ui/framework/ui_popup.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Common::UI {

class UIDialog : public UIPopup {
public:
    static constexpr const char* kTypeName = "UIDialog";

    enum class OptionType : std::int32_t { Yes = 0, No = 1 };
    struct Button {
        OptionType type = OptionType::Yes;
        engine::Ref<engine::ui::Button> UIButton;
        engine::Ref<AudioComponent> clickSound;
    };
    struct Option {
        OptionType type = OptionType::Yes;
        std::function<void()> action;
        bool isEscapeAction = false;
    };

    engine::Ref<engine::ui::Text> mainText;
    std::vector<Button> buttons;

    void Define(const std::string& message, const std::vector<Option>& options);
    void Define(const std::vector<Option>& options);

    /// UIPopup's fields, "mainText", "buttons" [{type: "Yes"|"No", button, clickSound}].
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};

}  // namespace Common::UI
