#pragma once
// Objects that live across scene loads, at most one per name when asked. A copy refused for its
// name is switched off at once and destroyed at the end of the frame: it may be refused while it
// is still waking, when freeing it on the spot would pull it from under the engine.
#include "engine/scene/object.h"

#include <vector>

namespace engine {
class GameObject;
}

class SceneObjectExtensions {
public:
    /// Keeps object across loads; with preventCopiesWithSameName, an object whose name is already
    /// kept is refused and destroyed instead. Returns false when it was refused.
    static bool KeepAcrossScenes(engine::GameObject& object, bool preventCopiesWithSameName);
    /// Forgets the object and destroys it at the end of the frame.
    static void Destroy(engine::GameObject& object);
    /// Forgets the object and destroys it now.
    static void DestroyImmediate(engine::GameObject& object);

    /// The live kept objects (destroyed ones are dropped as they are found).
    static const std::vector<engine::Ref<engine::GameObject>>& keptObjects();
};
