#pragma once
// Per-platform switching off of scene objects. This build runs on the desktop, which is none of
// the three store platforms, so no behaviour deactivates anything here; the actions are kept so
// a phone build only has to report its platform.
#include <functional>
#include <map>

namespace engine {
class GameObject;
}

class PlatformSpecificManager {
public:
    enum class Behaviour : int { None = 0, DisableOnIos = 1, DisableOnAndroid = 2, DisableOnAppGallery = 3 };
    enum class Platform { Desktop, Ios, Android, AppGallery };

    using Action = std::function<void(engine::GameObject&)>;
    /// The action of each behaviour but None, for the running platform.
    static const std::map<Behaviour, Action>& PlatformSpecificActions();
    /// Applies the action of behaviour, if it has one.
    static void Apply(Behaviour behaviour, engine::GameObject& object);

    static Platform CurrentPlatform();
    /// Tests: pretend to run on another platform.
    static void SetPlatformForTesting(Platform platform);
};
