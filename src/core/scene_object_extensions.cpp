/*
 * Keeps a process-wide list of objects that survive scene loads and uses it to refuse a second
 * object of the same name. Entries whose object is gone or going are pruned before the list is
 * searched or handed out. Destroying through this class removes the entry first, which frees the
 * name at once.
 */
#include "core/scene_object_extensions.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace {

std::vector<engine::Ref<engine::GameObject>>& Kept() {
    static std::vector<engine::Ref<engine::GameObject>> kept;
    return kept;
}

void Prune() {
    std::erase_if(Kept(), [](const engine::Ref<engine::GameObject>& ref) { return !ref || ref->isDestroyPending(); });
}

void Forget(engine::GameObject& object) {
    std::erase_if(Kept(), [&](const engine::Ref<engine::GameObject>& ref) { return ref == &object; });
}

}  // namespace

bool SceneObjectExtensions::KeepAcrossScenes(engine::GameObject& object, bool preventCopiesWithSameName) {
    // Must come before the name search: it removes null refs, which the search dereferences, and
    // dying objects, which would still hold their name.
    Prune();
    auto& kept = Kept();
    if (preventCopiesWithSameName) {
        const bool taken = std::any_of(kept.begin(), kept.end(), [&](const engine::Ref<engine::GameObject>& ref) {
            // Skipping the object itself lets it be kept again without being refused as its own
            // copy.
            return ref.Get() != &object && ref->name == object.name;
        });
        if (taken) {
            object.SetActive(false);
            object.scene().Destroy(object);
            return false;
        }
    }
    object.scene().KeepAcrossLoads(object);
    if (std::none_of(kept.begin(), kept.end(), [&](const auto& ref) { return ref == &object; }))
        kept.emplace_back(&object);
    return true;
}

void SceneObjectExtensions::Destroy(engine::GameObject& object) {
    Forget(object);
    object.scene().Destroy(object);
}

void SceneObjectExtensions::DestroyImmediate(engine::GameObject& object) {
    Forget(object);
    object.scene().DestroyImmediate(object);
}

const std::vector<engine::Ref<engine::GameObject>>& SceneObjectExtensions::keptObjects() {
    Prune();
    return Kept();
}
