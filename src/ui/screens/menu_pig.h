#pragma once
// What the windows show on the menu pig: a stage wearing a skin in a pose. Each call is a no-op
// in a scene without the menu pigs (tests of a single window).
#include "progression/renderings.h"

#include <cstdint>

namespace MenuPig {

/// The current Classic level index (0 when the levels are not loaded).
std::int32_t CurrentLevelIndex();
/// The applied skin index (0 when the catalogue is not loaded).
std::int32_t AppliedSkin();
void Show(std::int32_t stage, std::int32_t skin, Renderings::State state, bool needAnim = false);
/// The current level's pig wearing the applied skin, walking: the menu's own look.
void ShowMenuDefault(bool needAnim = false);

}  // namespace MenuPig
