#pragma once
#include <cstdint>

/// The timed effects a booster gives. Values are used in data files.
enum class BoosterTypeEnum : std::int32_t { Acceleration = 0, Shield = 1, Decrease = 2 };
