#pragma once
// Haptics on gamepads through SDL's game-controller rumble.
#include "engine/haptics/haptics.h"

#include <memory>

namespace engine {

/// A backend that rumbles every attached game controller with rumble motors. Nothing happens (and
/// nothing is opened) while SDL's game-controller system is not running, as in headless runs.
std::unique_ptr<HapticsBackend> CreateSdlRumbleBackend();

}  // namespace engine
