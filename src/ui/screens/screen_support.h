#pragma once
// Small pieces every window shares: texts from the main table, buttons wired to a window's
// methods, and the buttons that become usable one after the other once a window is shown.
#include "engine/scene/object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class ConfigReader;
class TemplateContext;
namespace ui {
class Button;
}
}  // namespace engine

namespace Screens {

/// The text of a key of the main table in the current language.
std::string LocalText(std::string_view key);

/// Runs `action` on every click of the button (nothing when the button is missing).
void OnClick(const engine::Ref<engine::ui::Button>& button, std::function<void()> action);

/// Time between two buttons becoming usable.
inline constexpr float BUTTON_ANIM_PERIOD = 0.1f;
void SetInteractable(const std::vector<engine::Ref<engine::ui::Button>>& buttons, bool interactable);
/// Button i becomes usable at i x BUTTON_ANIM_PERIOD of unscaled time, in a sequence identified
/// by `owner` (hiding the window kills it).
void MakeUsableTopDown(engine::Component& owner, const std::vector<engine::Ref<engine::ui::Button>>& buttons);

/// Reads a list of button paths ("topDownButtons": ["A:Button", ...]).
void ReadButtons(const engine::ConfigReader& r, engine::TemplateContext& ctx, const char* field,
                 std::vector<engine::Ref<engine::ui::Button>>& out);

}  // namespace Screens
