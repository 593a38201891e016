/*
 * Holds small helpers that screens share for label text and buttons. They accept empty button
 * references and skip them, so a template may leave a button out.
 */
#include "ui/screens/screen_support.h"

#include "engine/assets/prefab.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"
#include "localisation/k_localization_manager.h"

namespace Screens {

std::string LocalText(std::string_view key) {
    std::string text = KTools::KLocalizationManager::Instance().GetLocalText(key);
    // A key the table lacks shows itself rather than leaving the label blank.
    return text.empty() ? std::string(key) : text;
}

void OnClick(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    // The subscription is never withdrawn here, so the action must not assume its screen still
    // exists; the screens capture a reference and test it.
    if (engine::ui::Button* b = button.Get()) b->onClick.SubscribeForever(std::move(action));
}

void SetInteractable(const std::vector<engine::Ref<engine::ui::Button>>& buttons, bool interactable) {
    for (const auto& button : buttons)
        if (engine::ui::Button* b = button.Get()) b->interactable = interactable;
}

// Does what ResultScreen::MakeButtonsUsableTopDown does, but for any component and with no
// starting delay: button 0 at once, button 2 after two periods. Buttons must be disabled
// beforehand for the stagger to matter.
void MakeUsableTopDown(engine::Component& owner, const std::vector<engine::Ref<engine::ui::Button>>& buttons) {
    engine::Sequence sequence = engine::Sequence::Create(owner.scene());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::Ref<engine::ui::Button> button = buttons[i];
        sequence.InsertCallback(static_cast<float>(i) * BUTTON_ANIM_PERIOD, [button] {
            if (button) button->interactable = true;
        });
    }
    // The sequence carries the owner's id, so killing the owner's tweens also cancels buttons
    // still waiting.
    sequence.SetUpdate(true).SetId(engine::TweenId(owner));
}

void ReadButtons(const engine::ConfigReader& r, engine::TemplateContext& ctx, const char* field,
                 std::vector<engine::Ref<engine::ui::Button>>& out) {
    ctx.ReferenceList(r, field, out);
}

}  // namespace Screens
