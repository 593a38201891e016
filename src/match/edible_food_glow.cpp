#include "match/edible_food_glow.h"

#include "config/static_data.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "match/food_object.h"
#include "match/player_food.h"
#include "match/player_systems.h"

#include <algorithm>

bool EdibleFoodGlow::IsLit(const FoodObject& food) const {
    const auto it = m_lit.find(engine::Ref<FoodObject>(const_cast<FoodObject*>(&food)));
    return it != m_lit.end() && it->second;
}

void EdibleFoodGlow::SetLit(FoodObject& food, bool lit) {
    const float sign = lit ? 1.0f : -1.0f;
    for (engine::MeshRenderer* mesh : food.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::Color& e = mesh->material.emission;
        e.r = std::max(0.0f, e.r + sign * glow.r);
        e.g = std::max(0.0f, e.g + sign * glow.g);
        e.b = std::max(0.0f, e.b + sign * glow.b);
    }
}

void EdibleFoodGlow::LateUpdate() {
    if (period > 1 && ++m_frame % period != 0) return;
    const PlayerFood* pig = PlayerSystems::Food();
    std::erase_if(m_lit, [](const auto& entry) { return !entry.first; });
    if (!pig) return;
    // Judging a food is a comparison; only a change of judgement touches its meshes.
    for (FoodObject* food : scene().LiveObjectsOfType<FoodObject>()) {
        const bool fits = !StaticData::isLevelCompleted && pig->Fits(*food);
        auto [it, added] = m_lit.try_emplace(engine::Ref<FoodObject>(food), false);
        if (it->second == fits) continue;
        it->second = fits;
        SetLit(*food, fits);
    }
}

void EdibleFoodGlow::OnDisable() {
    for (auto& [ref, lit] : m_lit)
        if (FoodObject* food = ref.Get(); food && lit) SetLit(*food, false);
    m_lit.clear();
}

void EdibleFoodGlow::Load(const engine::ConfigReader& r, engine::TemplateContext&) {
    r.Field("glow", glow);
    r.Field("period", period);
    if (period < 1) r.Fail(r.FieldPath("period"), "must be at least 1 frame");
}
