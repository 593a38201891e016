#pragma once
// One row of the time mode's ranking: place, name, mass and score, in the child labels "Place",
// "Name", "Mass" and "Score".
#include "engine/assets/config_reader.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>

namespace engine {
class TemplateContext;
namespace ui {
class Text;
}
}  // namespace engine

class ResultItem final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ResultItem";

    engine::Ref<engine::ui::Text> _place, _name, _mass, _score;

    /// Fills the row; its place is its position among its siblings + 1.
    void Init(std::int32_t score, std::int32_t mass, const std::string& name, bool isAi);
    void UpdateScore(std::int32_t newScore);
    bool IsAi() const { return _isAi; }
    void Awake() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    bool _isAi = false;
};
