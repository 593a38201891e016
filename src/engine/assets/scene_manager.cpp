/*
 * Keeps the ordered list of scene paths and replaces the current scene's objects with those of a
 * listed scene. LoadScene only queues the swap for the end of the frame; LoadSceneImmediate
 * carries it out, from reading the JSON to raising sceneLoaded. The list and the active index sit
 * in one static state that the calls share.
 */
#include "engine/assets/scene_manager.h"

#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
struct State {
    std::vector<std::string> paths;
    int active = -1;
};
State& GetState() {
    static State state;
    return state;
}
}  // namespace

void SceneManager::SetBuildScenes(std::vector<std::string> paths) { GetState().paths = std::move(paths); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(GetState().paths.size()); }
int SceneManager::activeSceneBuildIndex() { return GetState().active; }

Event<int>& SceneManager::sceneLoaded() {
    static Event<int> event;
    return event;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index {} is not in the build list", buildIndex);
        return;
    }
    Scene::Current().AtEndOfFrame([buildIndex] { LoadSceneImmediate(buildIndex); });
}

void SceneManager::LoadSceneImmediate(int buildIndex) {
    // Checked again because the list may have been replaced between the LoadScene call and the end
    // of the frame.
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index {} is not in the build list", buildIndex);
        return;
    }
    const std::string& path = GetState().paths[static_cast<std::size_t>(buildIndex)];
    const nlohmann::json json = Resources::LoadJson(path);
    const std::string file = Resources::PathOf(path, ".json").string();
    // Checked before anything is destroyed, so a file without the array leaves the current objects
    // and the active index as they were.
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
        throw AssetError(file, "objects", "a scene needs an \"objects\" array");
    Scene& scene = Scene::Current();
    scene.DestroyNonKeptObjects();
    // Set before the objects are built, so code that asks for the active index during Instantiate
    // already gets the new one.
    GetState().active = buildIndex;
    const nlohmann::json& objects = json["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto prefab = Prefabs::FromJson(file + ": objects[" + std::to_string(i) + "]", objects[i]);
        Instantiate(*prefab);
    }
    sceneLoaded().Invoke(buildIndex);
}

}  // namespace engine
