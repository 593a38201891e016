/*
 * Load fills the list of tints, and Apply paints the child models with the entries that match the
 * requested biome.
 */
#include "world/biome_tint.h"

#include "engine/assets/prefab.h"
#include "engine/render/model.h"
#include "engine/scene/game_object.h"

void BiomeTint::Tint::Read(engine::ConfigReader& r) {
    r.Required("biom", biom);
    r.Required("part", part);
    r.Required("color", color);
}

void BiomeTint::Apply(Biom biom) {
    const std::vector<engine::Model*> models = gameObject().GetComponentsInChildren<engine::Model>(true);
    for (const Tint& tint : tints) {
        // Several entries may match, one per part; they are applied in list order.
        if (tint.biom != biom) continue;
        for (engine::Model* model : models) model->SetColor(tint.color, tint.part);
    }
}

void BiomeTint::Load(const engine::ConfigReader& r, engine::TemplateContext&) { r.Field("tints", tints); }
