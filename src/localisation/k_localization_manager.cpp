/*
 * Finds or creates the one text table that callers share, and remembers it in a function-local
 * reference. The lookup goes from cheap to costly: cached object, search of the current scene, new
 * object.
 */
#include "localisation/k_localization_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace KTools {
namespace {
engine::Ref<KLocalizationManager>& Cached() {
    static engine::Ref<KLocalizationManager> instance;
    return instance;
}
}  // namespace

KLocalizationManager& KLocalizationManager::Instance() {
    engine::Ref<KLocalizationManager>& cached = Cached();
    if (KLocalizationManager* live = cached.Get()) return *live;
    engine::Scene& scene = engine::Scene::Current();
    if (KLocalizationManager* found = scene.FindObjectOfType<KLocalizationManager>(true)) {
        cached = found;
        return *found;
    }
    engine::GameObject& object = scene.CreateGameObject("Auto_KLocalizationManager");
    auto& manager = object.AddComponent<KLocalizationManager>();
    // The settings go in before Init(), and the manager is cached only once Init() has returned.
    manager.resource = RESOURCE;
    manager.runtimeLanguageDefinition = true;
    manager.Init();
    cached = &manager;
    return manager;
}

}  // namespace KTools
