/*
 * Runs DumpGround for six biomes, with battle royale off and on, and parses what it prints as
 * JSON. Every run must return 0, hold the same top-level fields and state a tile count equal to
 * the length of its tile list.
 */
#include "world/ground_dump.h"
#include "world_test_support.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

class GroundDumpTest : public WorldTest {};

TEST_F(GroundDumpTest, EveryBiomePrintsItsGroundAsJson) {
    for (const char* biome : {"Farm", "Park", "City", "Xmas", "Beach", "Suburban"}) {
        for (bool battleRoyale : {false, true}) {
            // A new stream for each run, so the parser gets exactly one document.
            std::ostringstream out;
            ASSERT_EQ(DumpGround(biome, battleRoyale, 7, out), 0) << biome;
            const nlohmann::json j = nlohmann::json::parse(out.str());
            for (const char* field : {"size", "maxWidth", "tilesTotal", "minWaterDistance", "totalRoadLines", "tiles",
                                      "xRoads", "zRoads", "foundations", "waypoints", "crossings", "parkRoads"})
                EXPECT_TRUE(j.contains(field)) << biome << " lacks " << field;
            EXPECT_EQ(j["tiles"].size(), j["tilesTotal"].get<std::size_t>()) << biome;
            EXPECT_GT(j["size"]["x"].get<float>(), 100.0f) << biome;
        }
    }
}

}  // namespace
