#include "match/player_systems.h"

#include "engine/scene/scene.h"
#include "match/player_cloner.h"
#include "match/player_food.h"

namespace {

template <class T, class Pred>
T* Lookup(engine::Ref<T>& cache, Pred pred) {
    if (T* live = cache.Get(); live && !live->isDestroyPending() && pred(*live)) return live;
    cache.Reset();
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    // Asked every frame, also while there is none (no clone most of the time): the live list,
    // not a search of the scene.
    for (T* candidate : scene->LiveObjectsOfType<T>())
        if (pred(*candidate)) {
            cache = candidate;
            return candidate;
        }
    return nullptr;
}

}  // namespace

PlayerFood* PlayerSystems::Food() {
    static engine::Ref<PlayerFood> cache;
    return Lookup(cache, [](const PlayerFood& f) { return !f.isClone; });
}

PlayerFood* PlayerSystems::CloneFood() {
    static engine::Ref<PlayerFood> cache;
    return Lookup(cache, [](const PlayerFood& f) { return f.isClone; });
}

PlayerCloner* PlayerSystems::Cloner() {
    static engine::Ref<PlayerCloner> cache;
    return Lookup(cache, [](const PlayerCloner&) { return true; });
}
