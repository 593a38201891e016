/*
 * Collects the transforms of the marked places of one type by searching the active scene afresh on
 * each call; with no active scene the list is empty.
 */
#include "world/spawn_special.h"

#include "engine/assets/prefab.h"
#include "engine/scene/scene.h"

std::vector<engine::Transform*> SpawnSpecial::GetPlaces(Type type) {
    std::vector<engine::Transform*> places;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return places;
    for (SpawnSpecial* special : scene->FindObjectsOfType<SpawnSpecial>())
        if (special->type == type) places.push_back(&special->transform());
    return places;
}

void SpawnSpecial::Load(const engine::ConfigReader& r, engine::TemplateContext&) { r.Field("specialType", type); }
