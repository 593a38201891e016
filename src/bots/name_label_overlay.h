#pragma once
// Draws the bots' floating names. The UI toolkit has only screen-space canvases, so this
// component (on a canvas) keeps one label per BotNameLabel in the scene and moves it each frame
// to where the main camera sees the label's object; labels behind the camera are hidden.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string>
#include <unordered_map>

namespace engine {
class ConfigReader;
class GameObject;
class TemplateContext;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class BotNameLabel;

class NameLabelOverlay final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "NameLabelOverlay";

    float fontSize = 30.0f;

    void LateUpdate() override;
    /// Field: "fontSize".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    // One drawn label, with the parts moved and written every frame found once.
    struct Label {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Ref<engine::ui::Text> text;
        engine::Ref<engine::ui::Text> shadow;
        std::string shownText;
        engine::Color shownColor{-1.0f, -1.0f, -1.0f, -1.0f};  // no colour a name has
    };
    Label MakeLabel();

    std::unordered_map<engine::Ref<BotNameLabel>, Label> m_labels;
};
