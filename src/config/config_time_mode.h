#pragma once
#include "config/special_mode_config.h"

/// The time mode ("Data/ConfigTimeMode"); the mode's rules add their state here.
struct ConfigTimeMode : SpecialModeConfig {};
