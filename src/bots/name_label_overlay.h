#pragma once
// Draws the bots' floating names. The UI toolkit has only screen-space canvases, so this
// component (on a canvas) keeps one label per BotNameLabel in the scene and moves it each frame
// to where the main camera sees the label's object; labels behind the camera are hidden.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <unordered_map>

namespace engine {
class ConfigReader;
class GameObject;
class TemplateContext;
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
    engine::GameObject& MakeLabel();

    std::unordered_map<engine::Ref<BotNameLabel>, engine::Ref<engine::GameObject>> m_labels;
};
