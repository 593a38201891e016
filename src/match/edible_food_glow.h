#pragma once
// A faint warm glow on every food the player's pig could swallow now, so what fits the mouth
// reads at a glance, beside the brightness of the food's own colours rather than instead of
// them. Foods are judged a few times a second by the eating rule itself (a share of them each
// frame), and a food's look changes only when its judgement does.
#include "engine/assets/config_reader.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <unordered_map>

class FoodObject;
namespace engine {
class TemplateContext;
}

class EdibleFoodGlow final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "EdibleFoodGlow";

    /// Added to the emission of a fitting food's meshes.
    engine::Color glow{0.14f, 0.12f, 0.06f, 0.0f};
    /// Frames between two judgements of a food (each frame judges this share of the foods).
    int period = 10;

    /// Whether the food glows now.
    bool IsLit(const FoodObject& food) const;

    void LateUpdate() override;
    void OnDisable() override;
    /// "glow", "period".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void SetLit(FoodObject& food, bool lit);

    std::unordered_map<engine::Ref<FoodObject>, bool> m_lit;
    int m_frame = 0;
    std::size_t m_next = 0;  // where the next frame's share of the foods begins
};
