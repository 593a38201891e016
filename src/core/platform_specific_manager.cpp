/*
 * Maps each behaviour to an action that deactivates an object when the current platform matches.
 * Nothing here activates an object again.
 */
#include "core/platform_specific_manager.h"

#include "engine/scene/game_object.h"

namespace {

PlatformSpecificManager::Platform g_platform = PlatformSpecificManager::Platform::Desktop;

// The platform is compared when the action runs, not when it is made, so the map can be built once
// and still follow a later SetPlatformForTesting.
PlatformSpecificManager::Action DisableOn(PlatformSpecificManager::Platform platform) {
    return [platform](engine::GameObject& object) {
        if (PlatformSpecificManager::CurrentPlatform() == platform) object.SetActive(false);
    };
}

}  // namespace

const std::map<PlatformSpecificManager::Behaviour, PlatformSpecificManager::Action>&
PlatformSpecificManager::PlatformSpecificActions() {
    static const std::map<Behaviour, Action> actions{
        {Behaviour::DisableOnIos, DisableOn(Platform::Ios)},
        {Behaviour::DisableOnAndroid, DisableOn(Platform::Android)},
        {Behaviour::DisableOnAppGallery, DisableOn(Platform::AppGallery)},
    };
    return actions;
}

void PlatformSpecificManager::Apply(Behaviour behaviour, engine::GameObject& object) {
    const auto& actions = PlatformSpecificActions();
    // None has no entry, so it leaves the object untouched, as does a value outside the
    // enumeration.
    if (const auto it = actions.find(behaviour); it != actions.end()) it->second(object);
}

PlatformSpecificManager::Platform PlatformSpecificManager::CurrentPlatform() { return g_platform; }
void PlatformSpecificManager::SetPlatformForTesting(Platform platform) { g_platform = platform; }
