#pragma once
// The floating name over a bot's body. The UI toolkit draws only screen-space canvases, so the
// label keeps the name, its colour and the rich text to show; the gameplay overlay projects it
// from this object's position. It turns with the camera like a world-space label would.
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <string>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

class BotNameLabel final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "BotNameLabel";

    std::string text;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

    void Show(const std::string& name, const engine::Color& nameColor);
    /// "<color=#RRGGBBAA>name</color>", the form the UI toolkit's rich text reads.
    std::string RichText() const;

    /// Fields: "text".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
