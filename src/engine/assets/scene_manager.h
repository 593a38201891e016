#pragma once
// Scenes by build index. Each build scene is a scene template: { "objects": [ <object nodes> ] },
// every node as in a template file. Loading is deferred to the end of the frame: objects not
// kept across loads are destroyed, then the new scene's objects are built.
#include "engine/core/event.h"

#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneManager {
public:
    /// Resource paths of the scenes in build order ("Scenes/Policy", "Scenes/Comic", "Scenes/Game").
    static void SetBuildScenes(std::vector<std::string> paths);
    static int sceneCountInBuildSettings();
    /// Loads at the end of the current frame. An index out of range is logged and ignored.
    static void LoadScene(int buildIndex);
    /// Loads now (start-up, tests). Throws AssetError for a malformed scene.
    static void LoadSceneImmediate(int buildIndex);
    static int activeSceneBuildIndex();
    /// Raised after a scene was loaded, with its build index.
    static Event<int>& sceneLoaded();
};

}  // namespace engine
