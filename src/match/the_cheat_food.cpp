/*
 * Looks up the scene's cheat food on demand and caches it until its destruction is pending.
 */
#include "match/the_cheat_food.h"

#include "engine/assets/prefab.h"
#include "engine/scene/scene.h"

TheCheatFood* TheCheatFood::Instance() {
    if (TheCheatFood* live = m_instance.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    TheCheatFood* found = scene ? scene->FindObjectOfType<TheCheatFood>() : nullptr;
    // Set only on a fresh lookup; a cached food keeps its nutrition if cheatNutrition changes
    // later.
    if (found) found->nutrition = found->cheatNutrition;
    m_instance = found;
    return found;
}

void TheCheatFood::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    LoadBaseFood(r, ctx);
    r.Field("cheatNutrition", cheatNutrition);
}
