#pragma once
// Draws the bots' floating names. The UI toolkit has only screen-space canvases, so this
// component (on a canvas) keeps one label per BotNameLabel in the scene and moves it each frame
// to where the main camera sees the label's object; labels behind the camera are hidden, and
// the visible ones are laid out apart from each other and the player's pig (NameLabelLayout).
#include "engine/scene/component.h"
#include "bots/name_label_layout.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

#include <unordered_map>

namespace engine {
class Camera;
class ConfigReader;
class GameObject;
class TemplateContext;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class BotNameLabel;
class PlayerFood;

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
    };
    Label MakeLabel();
    void PlaceLabels(const engine::Camera* camera, float scale);
    engine::Vector2 LabelSize(const std::string& text) const;

    std::unordered_map<engine::Ref<BotNameLabel>, Label> m_labels;
    // This frame's visible names and where they are wanted, reused from frame to frame.
    std::vector<NameLabelBox> m_layout;
    std::vector<engine::Ref<engine::GameObject>> m_layoutLabels;
    engine::Ref<PlayerFood> m_player;
};
