#pragma once
#include "config/special_mode_config.h"

/// The battle-royale mode ("Data/ConfigBattleRoyale"); the mode's rules add their state here.
struct ConfigBattleRoyale : SpecialModeConfig {};
