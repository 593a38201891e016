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
    const PlayerFood* pig = PlayerSystems::Food();
    if (++m_frame % std::max(period, 1) == 0) std::erase_if(m_lit, [](const auto& entry) { return !entry.first; });
    if (!pig) return;
    // Each frame judges the next share of the foods, so that every food is judged once in
    // `period` frames and a growth that makes a whole crowd fit at once relights it over those
    // frames rather than in one. Judging is a comparison; only a change of judgement touches meshes.
    const std::vector<FoodObject*>& foods = scene().LiveObjectsOfType<FoodObject>();
    if (foods.empty()) return;
    const std::size_t share = (foods.size() + static_cast<std::size_t>(std::max(period, 1)) - 1) /
                              static_cast<std::size_t>(std::max(period, 1));
    if (m_next >= foods.size()) m_next = 0;
    const std::size_t end = std::min(foods.size(), m_next + share);
    // Copied: lighting a food does not change the list, but keep the pass independent of it.
    const std::vector<FoodObject*> slice(foods.begin() + static_cast<std::ptrdiff_t>(m_next),
                                         foods.begin() + static_cast<std::ptrdiff_t>(end));
    m_next = end;
    for (FoodObject* food : slice) {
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
