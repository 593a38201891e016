/*
 * Wires a dialog's option callbacks to its buttons and to the back key. Load fills the button
 * slots from config and resolves their references later, and Define then connects options to slots
 * by type, so it has to run after those references are set. The escape action is copied when the
 * window starts to show, so Define also belongs before Show.
 */
#include "ui/framework/ui_dialog.h"

#include "audio/audio_component.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Common::UI {

void UIDialog::Define(const std::string& message, const std::vector<Option>& options) {
    if (engine::ui::Text* text = mainText.Get()) text->SetText(message);
    Define(options);
}

void UIDialog::Define(const std::vector<Option>& options) {
    for (Button& button : buttons) {
        engine::ui::Button* ui = button.UIButton.Get();
        if (!ui) continue;
        // Dropping the old listeners lets the same dialog be defined again without a click running
        // the previous options; a button whose type has no option keeps only its click sound.
        ui->onClick.Clear();
        if (button.clickSound) {
            engine::Ref<AudioComponent> sound = button.clickSound;
            ui->onClick.SubscribeForever([sound] {
                if (sound) sound->Execute();
            });
        }
    }
    std::vector<std::function<void()>> escapes;
    for (const Option& option : options) {
        for (Button& button : buttons)
            if (engine::ui::Button* ui = button.UIButton.Get(); ui && button.type == option.type)
                ui->onClick.SubscribeForever(option.action);
        if (option.isEscapeAction) escapes.push_back(option.action);
    }
    if (escapes.empty()) {
        SetOnEscape(nullptr);
    } else {
        // With {Yes, accept, false} and {No, decline, true}, the back key runs decline alone,
        // without the No button's click sound.
        SetOnEscape([escapes] {
            for (const auto& action : escapes)
                if (action) action();
        });
    }
}

void UIDialog::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    ctx.Reference(r, "mainText", mainText);
    if (!r.Has("buttons")) return;
    const nlohmann::json& list = r.node().at("buttons");
    if (!list.is_array()) r.Fail(r.FieldPath("buttons"), "expected an array");
    // Sized before the loop because the deferred lambdas index into this vector later; resizing it
    // in between could leave an index out of range.
    buttons.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& item = list[i];
        const std::string where = r.FieldPath("buttons") + "[" + std::to_string(i) + "]";
        if (!item.is_object() || !item.contains("button")) r.Fail(where, "expected {type, button, clickSound}");
        const std::string type = item.value("type", "Yes");
        if (type != "Yes" && type != "No") r.Fail(where + ".type", "expected \"Yes\" or \"No\"");
        buttons[i].type = type == "Yes" ? OptionType::Yes : OptionType::No;
        const std::string button = item.at("button").get<std::string>();
        const std::string sound = item.value("clickSound", "");
        ctx.Defer([this, &ctx, i, button, sound, where] {
            buttons[i].UIButton = dynamic_cast<engine::ui::Button*>(ctx.Resolve(button, where, typeid(engine::ui::Button)));
            if (!sound.empty())
                buttons[i].clickSound = dynamic_cast<AudioComponent*>(ctx.Resolve(sound, where, typeid(AudioComponent)));
        });
    }
}

}  // namespace Common::UI
