#pragma once
#include <cstdint>

/// What an edible thing is; set per template by the designers. Values are used in data files.
enum class FoodType : std::int32_t { Item = 0, Environment = 1, Character = 2, Player = 3, AIPlayer = 4, Booster = 5 };
