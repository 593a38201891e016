#pragma once
// `gobblehog --headless --dump-ground BIOME [--mode battleroyale] --seed N`: generates a ground
// without a window and prints it as JSON.
#include "config/biom.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

/// The biome named by its member name ("City"; case is ignored), or nothing.
std::optional<Biom> ParseBiom(std::string_view name);
/// The member name of a biome ("Undefined" for values outside the list).
std::string_view BiomName(Biom biom);

/// Generates the ground of `biomeName` with the battle-royale generator or the other one, after
/// seeding the global random generator with `seed`, and writes only its JSON to `out` (fields:
/// size, maxWidth, tilesTotal, minWaterDistance, totalRoadLines, tiles, xRoads, zRoads,
/// foundations, waypoints, crossings, parkRoads). The Park is built as outside the end game.
/// Returns 0; 2 (with a line on stderr) for an unknown biome; 1 when the generator cannot be
/// loaded. Needs the data folder set (engine::Resources::SetRoot).
int DumpGround(const std::string& biomeName, bool battleRoyale, std::uint64_t seed, std::ostream& out);

/// Template path of the generator of that kind.
const char* GroundGeneratorTemplate(bool battleRoyale);
