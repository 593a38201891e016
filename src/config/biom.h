#pragma once
#include <cstdint>

/// The biomes a match is played in. The values are persisted ("Current_Biom", "Last_Biom") and
/// used in the configuration files: never renumber them.
enum class Biom : std::int32_t { Undefined = 0, Farm = 1, Park = 2, City = 3, Xmas = 4, Beach = 5, Suburban = 6 };
