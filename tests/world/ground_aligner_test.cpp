/*
 * Checks how the ground of a match is laid out: water spacing, road lines, crosswalks, foundations
 * with their waypoints, tile rotation and park roads. The first fixture writes small tile prefabs
 * to a temporary folder, points the resource root there and gives their paths to a GroundAligner.
 * A test sets the grid and zone, calls Generate and reads the results the aligner keeps in its
 * public lists. Layouts that depend on chance are repeated over fixed seeds, so a failure can be
 * reproduced. The resource root and prefab cache are shared by the process, so the fixture
 * restores both; the park tests then load their prefabs from the normal data folder.
 */
#include "world/ground_aligner.h"

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "world/human_waypoint.h"
#include "world/world_twister.h"
#include "world_test_support.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using Json = nlohmann::json;

/// A 2 x 1 x 2 tile whose slab is the first renderer, optionally with a water obstacle.
Json Tile(const char* name, bool water) {
    // The slab is centred at (1, 0.5, 1), so it fills 0 to 2 in x and z and its corner lies on the
    // tile's origin. The position and rotation tests depend on that corner.
    Json base = {
        {"name", "Base"},
        {"components",
         Json::array(
             {{{"type", "Model"},
               {"parts",
                Json::array(
                    {{{"name", "Slab"}, {"mesh", "box"}, {"position", {1, 0.5, 1}}, {"scale", {2, 1, 2}}}})}}})}};
    Json tile = {{"name", name}, {"children", Json::array({base})}};
    // Added after the base, so the slab remains the first renderer and a water tile has the same
    // size as a dry one.
    if (water)
        tile["children"].push_back({{"name", "Water"},
                                    {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}},
                                                                {{"type", "SpawnObstacle"}, {"obstacleType", 2}}})}});
    return tile;
}

class GroundAlignerTest : public WorldTest {
protected:
    GroundAlignerTest() {
        // One folder per test: ctest runs the tests of this fixture in parallel processes.
        root = std::filesystem::path(::testing::TempDir()) /
               ("ground_aligner_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder must exist before the first Write, since a file stream does not create
        // directories.
        std::filesystem::create_directories(root / "Prefabs/Test");
        Write("Ground", Tile("Ground", false));
        Write("Water", Tile("Water", true));
        // One crossroads tile carries two bridge entries, which is why a city with a single
        // crossroads reports two crossings.
        Write("Crossroads", [] {
            Json t = Tile("Crossroads", false);
            t["components"] = Json::array(
                {{{"type", "Crossroads"}, {"bridgeSpecials", Json::array({{{"bridge", 1}}, {{"bridge", 4}}})}}});
            return t;
        }());
        Write("Basement",
              {{"name", "Basement"}, {"components", Json::array({{{"type", "BoxCollider"}, {"size", {2, 0.5, 2}}}})}});
        Write("Waypoint", {{"name", "Waypoint"}, {"components", Json::array({{{"type", "HumanWaypoint"}}})}});
        // The cache is cleared once the root has moved; otherwise a prefab cached under the same
        // path by an earlier test could be used instead of the new file.
        engine::Resources::SetRoot(root);
        engine::Prefabs::ClearCache();

        // The twister is in the scene before any ground is generated, because tests count the
        // objects registered with it.
        engine::GameObject& go = scene.CreateGameObject("Twister");
        twister = &go.AddComponent<WorldTwister>();
        ground = &scene.CreateGameObject("Ground").AddComponent<GroundAligner>();
        GroundAligner::CityZoneSetup& city = ground->cityZoneSetup;
        // Streets and both plain road kinds share one prefab, so tests tell them apart by the kind
        // in the tile record and not by the object.
        city.prefabStreet.path = "Prefabs/Test/Ground";
        city.prefabRoadNormal.path = "Prefabs/Test/Ground";
        city.prefabRoadCrosswalk.path = "Prefabs/Test/Ground";
        city.prefabRoadCrossroads.path = "Prefabs/Test/Crossroads";
        city.prefabBasement.path = "Prefabs/Test/Basement";
        city.prefabWaypoint.path = "Prefabs/Test/Waypoint";
    }
    // Puts back the data root and drops the temporary prefabs, so that later tests in this process
    // load the real ones.
    ~GroundAlignerTest() override {
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        engine::Prefabs::ClearCache();
    }
    void Write(const std::string& name, const Json& json) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(root / "Prefabs/Test" / (name + ".json")) << json.dump();
    }
    // Replaces the farm templates. A name may be repeated to raise its share: {"Ground", "Water",
    // "Water"} makes two templates of three water.
    void UseTiles(std::vector<std::string> names) {
        ground->farmZoneSetup.prefabs.clear();
        for (const std::string& n : names) {
            engine::PrefabRef ref;
            ref.path = "Prefabs/Test/" + n;
            ground->farmZoneSetup.prefabs.push_back(ref);
        }
    }
    // The road lines are counted over both directions: 6 gives three each way, 2 gives one each
    // way.
    void City(int width, int total, int roadLines) {
        ground->maxWidth = width;
        ground->tilesTotal = total;
        ground->cityZoneSetup.totalRoadLines = roadLines;
        ground->Generate(Biom::City, GameMode::Classic, false);
    }

    std::filesystem::path root;
    WorldTwister* twister = nullptr;
    GroundAligner* ground = nullptr;
};

TEST_F(GroundAlignerTest, WaterStaysOutOfTheCentreAndAwayFromEarlierWater) {
    UseTiles({"Ground", "Water", "Water"});
    ground->maxWidth = 9;
    ground->tilesTotal = 81;
    ground->minWaterDistance = 2;
    int waterSeen = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        ground->Generate(Biom::Farm, GameMode::Classic, false);
        ASSERT_EQ(ground->tiles.size(), 81u);
        // 9 * 4 + 4 = 40 is the middle tile, row 4 and column 4, so rows 3 to 5 by columns 3 to 5
        // must stay dry.
        const int c = 9 * (9 / 2) + 9 / 2;
        // Holds only the water met so far. A tile is tested first and marked afterwards, so it is
        // never compared with itself or with water placed later.
        std::vector<bool> earlier(81, false);
        for (const GroundAligner::TileRecord& t : ground->tiles) {
            if (t.kind != "water") continue;
            ++waterSeen;
            EXPECT_FALSE(std::abs(t.row - c / 9) <= 1 && std::abs(t.col - c % 9) <= 1) << "water at " << t.index;
            EXPECT_TRUE(ground->WaterDistanceTest(t.index, earlier)) << "water too close at " << t.index;
            earlier[static_cast<std::size_t>(t.index)] = true;
        }
    }
    // Makes sure the checks above ran at all: more than one water tile a seed on average.
    EXPECT_GT(waterSeen, 20);
}

// The depth is a number of steps between neighbouring tiles. Tile 17 is row 3, column 2, so tile
// 11 is one step left and one row down: it passes at depth 1 and fails at 2. Tile 18 is three
// steps away and still passes at 2.
TEST_F(GroundAlignerTest, WaterDistanceLooksLeftAndBelowOnly) {
    ground->maxWidth = 5;
    ground->tilesTotal = 25;
    // The water flags are passed in by hand, so no ground has to be generated and only the grid's
    // size matters.
    std::vector<bool> water(25, false);
    water[11] = true;  // row 2, col 1
    struct Case {
        int tile;
        int depth;
        bool passes;
    };
    // Water at tile 11 (row 2, column 1) of a 5-wide grid.
    const Case cases[] = {
        {12, 1, false},                                // left neighbour
        {16, 1, false},                                // below
        {10, 1, false},                                // right neighbour, seen through the walk below
        {13, 1, true},                                 // two to the right
        {17, 1, true},                                 // diagonal below-left needs two steps
        {17, 2, false}, {15, 1, true},                 // diagonal below-right needs two steps
        {15, 2, false}, {18, 2, true}, {12, 0, true},  // no steps, no test
    };
    for (const Case& c : cases) {
        ground->minWaterDistance = c.depth;
        EXPECT_EQ(ground->WaterDistanceTest(c.tile, water), c.passes) << "tile " << c.tile << " depth " << c.depth;
    }
}

// 23 tiles at width 5 are four full rows and one of three, counted as 5 rows, so the size is 10 by
// 10 units. The last tile, index 22, is row 4, column 2: x = 4, z = 8, and y = -1 puts the top of
// the 1-high slab at 0.
TEST_F(GroundAlignerTest, PartialLastRowCountsAsAWholeRow) {
    UseTiles({"Ground"});
    ground->maxWidth = 5;
    ground->tilesTotal = 23;
    ground->Generate(Biom::Farm, GameMode::Classic, false);
    EXPECT_EQ(ground->RowCount(), 5);
    EXPECT_EQ(ground->size, engine::Vector3(10, 1, 10));
    EXPECT_EQ(ground->tiles.back().position, engine::Vector3(4, -1, 8));
    // Only tiles that exist are registered, 23 and not the 25 of a full grid.
    EXPECT_EQ(twister->twisterCount(), 23u);

    // An empty ground must set the size back to zero and not keep the 10 by 10 from before.
    ground->tilesTotal = 0;
    ground->Generate(Biom::Farm, GameMode::Classic, false);
    EXPECT_EQ(ground->size, engine::Vec3::zero);
}

TEST_F(GroundAlignerTest, ClearRemovesTheGroundAndTheResults) {
    City(6, 36, 2);
    EXPECT_EQ(ground->transform().childCount(), 36 + 4 + 9);
    // A second Generate has to remove the first ground; if it only added to it, there would be 98
    // children.
    City(6, 36, 2);
    EXPECT_EQ(ground->transform().childCount(), 36 + 4 + 9);
    const engine::Vector3 size = ground->size;
    ground->Clear();
    EXPECT_EQ(ground->transform().childCount(), 0);
    EXPECT_TRUE(ground->humanWaypoints.empty());
    EXPECT_TRUE(ground->crossroadBridges.empty());
    EXPECT_TRUE(ground->foundationsBounds.empty());
    // Clear empties the lists and removes the objects, but the size stays until the next Generate.
    EXPECT_EQ(ground->size, size);
}

// Each direction gets one border line, at 0 or 19, and two inner ones at least 6 apart. The gap
// holds across the wrap too: with the border at 19, which is next to row 0, the first inner line
// is at 5 or more, 6 steps on.
TEST_F(GroundAlignerTest, RoadListsFollowTheirDraw) {
    bool sawFirst = false, sawLast = false;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        engine::Random::InitState(seed);
        City(20, 400, 6);  // maxRow 19: L = 4, two inner lines each way
        for (const std::vector<int>* list : {&ground->xRoads, &ground->zRoads}) {
            ASSERT_EQ(list->size(), 3u);
            const bool first = list->front() == 0;
            (first ? sawFirst : sawLast) = true;
            if (first) {
                EXPECT_GE((*list)[1], 6);
                EXPECT_GE((*list)[2] - (*list)[1], 6);
            } else {
                EXPECT_EQ(list->back(), 19);
                EXPECT_GE((*list)[0], 5);
                EXPECT_GE((*list)[1] - (*list)[0], 6);
            }
        }
    }
    // Across the 16 seeds both borders must turn up, so a draw stuck on one side fails.
    EXPECT_TRUE(sawFirst);
    EXPECT_TRUE(sawLast);
}

TEST_F(GroundAlignerTest, OneRoadLineEachWayAndSmallGridsGetBorderRoadsOnly) {
    // Has to exist before the city is generated, or the message would not be captured.
    engine::LogCapture log;
    City(20, 400, 2);
    EXPECT_EQ(ground->xRoads.size(), 1u);
    EXPECT_EQ(ground->zRoads.size(), 1u);
    // Eight lines would be four each way, but on a 6 x 6 grid only the border line is laid and the
    // log says why.
    City(6, 36, 8);
    EXPECT_EQ(ground->xRoads.size(), 1u);
    EXPECT_TRUE(log.Contains("below 11 x 11"));
}

TEST_F(GroundAlignerTest, CrosswalksLieBesideCrossroadsAcrossTheWrap) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::InitState(seed);
        // 15 rows by 16 columns: with unequal sides, a mix-up of rows and columns shows up.
        City(16, 16 * 15, 6);
        const int rows = ground->RowCount(), w = ground->maxWidth;
        auto holds = [](const std::vector<int>& l, int v) { return std::find(l.begin(), l.end(), v) != l.end(); };
        for (const GroundAligner::TileRecord& t : ground->tiles) {
            // An x road fills a row and a z road a column. The expected kind is worked out again
            // from the lists alone, with neighbours taken modulo the grid; adding w - 1 instead of
            // subtracting 1 keeps column 0 from going negative, giving 15.
            const bool onX = holds(ground->xRoads, t.row), onZ = holds(ground->zRoads, t.col);
            std::string expected = "street";
            if (onX && onZ)
                expected = "road_crossroads";
            else if (onX)
                expected = holds(ground->zRoads, (t.col + 1) % w) || holds(ground->zRoads, (t.col + w - 1) % w)
                               ? "road_crosswalk"
                               : "road_normal";
            else if (onZ)
                expected = holds(ground->xRoads, (t.row + 1) % rows) || holds(ground->xRoads, (t.row + rows - 1) % rows)
                               ? "road_crosswalk"
                               : "road_normal";
            EXPECT_EQ(t.kind, expected) << "tile " << t.index;
            // Only z roads, crosswalks included, are turned. Crossroads lie on both lines and stay
            // at 0, like streets.
            EXPECT_EQ(t.orientation, onZ && !onX ? 1 : 0);
        }
        // Both border lines sit on the wrap: the one on the far side has crosswalks beside row/column 0.
        const bool wrapX = holds(ground->xRoads, 0) || holds(ground->xRoads, rows - 1);
        EXPECT_TRUE(wrapX);
    }
}

TEST_F(GroundAlignerTest, FiveByFiveBlockGetsFourFoundationsAndALadder) {
    // Two road lines on a 6 x 6 grid: one border road each way, one 5 x 5 street block.
    engine::LogCapture quiet;
    City(6, 36, 2);
    // The border road may lie on either side, so the block starts at 1 when the road is at 0, and
    // at 0 otherwise.
    const int c0 = ground->zRoads.front() == 0 ? 1 : 0, r0 = ground->xRoads.front() == 0 ? 1 : 0;
    const float sx = 2.0f, sz = 2.0f;
    ASSERT_EQ(ground->foundationsBounds.size(), 4u);
    // With c0 = 1 the centres lie at x = 5 and 9, and the waypoints further down at 3, 7 and 11,
    // so each foundation centre lies midway between waypoints.
    const std::vector<engine::Vector3> centres = {{sx * (c0 + 1.5f), 0, sz * (r0 + 1.5f)},
                                                  {sx * (c0 + 3.5f), 0, sz * (r0 + 1.5f)},
                                                  {sx * (c0 + 1.5f), 0, sz * (r0 + 3.5f)},
                                                  {sx * (c0 + 3.5f), 0, sz * (r0 + 3.5f)}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(ground->foundationsBounds[i].center.x, centres[i].x) << i;
        EXPECT_FLOAT_EQ(ground->foundationsBounds[i].center.z, centres[i].z) << i;
    }
    ASSERT_EQ(ground->humanWaypoints.size(), 9u);
    // Listed row by row, as the waypoints are stored. Only the four corners have flags; the edges
    // and the middle have 0.
    const int flags[9] = {9, 0, 10, 0, 0, 0, 5, 0, 6};
    for (int k = 0; k < 3; ++k) {
        for (int l = 0; l < 3; ++l) {
            HumanWaypoint* w = ground->humanWaypoints[static_cast<std::size_t>(k * 3 + l)].Get();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(static_cast<int>(w->BridgeProperties), flags[k * 3 + l]);
            const engine::Vector3 p = w->transform().position();
            EXPECT_FLOAT_EQ(p.x, sx * (c0 + 0.5f + 2.0f * l));
            EXPECT_FLOAT_EQ(p.z, sz * (r0 + 0.5f + 2.0f * k));
            // A waypoint links to its direct neighbours along each axis: 2 at a corner, 3 on an
            // edge, 4 in the middle.
            const std::size_t expectedLinks = (k == 1 ? 2 : 1) + (l == 1 ? 2 : 1);
            EXPECT_EQ(w->connectedWaypoints.size(), expectedLinks);
            // Links must go both ways, so each neighbour's list is searched for this waypoint.
            for (const auto& other : w->connectedWaypoints) {
                const auto& back = other->connectedWaypoints;
                EXPECT_NE(std::find(back.begin(), back.end(), engine::Ref<HumanWaypoint>(w)), back.end());
            }
        }
    }
    // One crossroads tile (where the border roads meet) with its two crossings; every object registered.
    EXPECT_EQ(ground->crossroadBridges.size(), 2u);
    // The 36 tiles, 4 foundations and 9 waypoints.
    EXPECT_EQ(twister->twisterCount(), 36u + 4u + 9u);
}

// One border road each way takes a row and a column: 3 x 3 leaves 2 x 2, and 12 tiles at width 4
// leave 3 columns by 2 rows. Too few rows is enough to leave a block empty, even if it is wide
// enough.
TEST_F(GroundAlignerTest, BlocksSmallerThanThreeByThreeGetNothing) {
    engine::LogCapture quiet;
    City(3, 9, 2);  // a 2 x 2 block
    EXPECT_TRUE(ground->foundationsBounds.empty());
    EXPECT_TRUE(ground->humanWaypoints.empty());
    City(4, 12, 2);  // 3 wide but only 2 rows
    EXPECT_TRUE(ground->foundationsBounds.empty());
}

TEST_F(GroundAlignerTest, OrientationKeepsARotatedTileOnItsFootprint) {
    for (int o = 0; o < 4; ++o) {
        // A fresh tile for each orientation, so that turns do not add up. Turning about the corner
        // alone would swing the slab off its square, so DoOrientation must also shift it back to 0
        // to 2.
        engine::GameObject& go = engine::Instantiate(engine::Prefabs::Load("Prefabs/Test/Ground"));
        GroundAligner::DoOrientation(go.transform(), {2, 1, 2}, o);
        const engine::Bounds b = go.GetComponentInChildren<engine::MeshRenderer>()->bounds();
        EXPECT_NEAR(b.min().x, 0.0f, 1e-4f) << o;
        EXPECT_NEAR(b.min().z, 0.0f, 1e-4f) << o;
        EXPECT_NEAR(b.max().x, 2.0f, 1e-4f) << o;
        EXPECT_NEAR(b.max().z, 2.0f, 1e-4f) << o;
        scene.DestroyImmediate(go);
    }
}

// Water may not lie in the centre, so with only water templates no draw could ever fill it.
// Generate has to give up with an empty ground and a message.
TEST_F(GroundAlignerTest, AllWaterTileListMakesNoGroundInsteadOfSpinning) {
    engine::LogCapture log;
    UseTiles({"Water"});
    ground->maxWidth = 4;
    ground->tilesTotal = 16;
    ground->Generate(Biom::Farm, GameMode::Classic, false);
    EXPECT_TRUE(ground->tiles.empty());
    EXPECT_TRUE(log.Contains("every tile template"));
}

}  // namespace

namespace {

// Uses the park prefabs and the road map from the normal data folder instead of tiles written for
// the test.
class ParkRoadsTest : public WorldTest {
protected:
    ParkRoadsTest() {
        ground = &scene.CreateGameObject("Ground").AddComponent<GroundAligner>();
        ground->parkZoneSetup.prefabs.push_back([] {
            engine::PrefabRef r;
            r.path = "Prefabs/Ground/Park/Lawn";
            return r;
        }());
        ground->parkZoneSetup.roadPrefab.path = "Prefabs/Ground/Park/Road";
        const nlohmann::json map = "Textures/ParkRoads";
        // The map is read through ConfigReader from a JSON string, as a setting from a config file
        // would be.
        ground->parkZoneSetup.roadMap.ReadValue(engine::ConfigReader(map, "test"));
        ground->maxWidth = 20;
        ground->tilesTotal = 400;
    }
    GroundAligner* ground = nullptr;
};

TEST_F(ParkRoadsTest, RoadsFollowTheMapAndTheEndGameSkipsThemMostly) {
    ground->Generate(Biom::Park, GameMode::Classic, false);
    ASSERT_FALSE(ground->parkRoads.empty());
    // The map's road cells, centred on the field in cells of 4 with at least 20 to spare.
    const int xSpace = static_cast<int>((ground->size.x - 40.0f) / 4.0f);
    // Counts the cells with red 0 over the square that fits between the margins. The cast drops a
    // part cell, and a field 40 wide would have no cells at all.
    int expected = 0;
    for (int i = 0; i < xSpace; ++i)
        for (int j = 0; j < xSpace; ++j) expected += ground->parkZoneSetup.roadMap.Red(i, j) == 0 ? 1 : 0;
    EXPECT_EQ(static_cast<int>(ground->parkRoads.size()), expected);
    for (const engine::Vector3& p : ground->parkRoads) {
        EXPECT_GE(p.x, 20.0f);
        EXPECT_LE(p.x, ground->size.x - 20.0f);
    }

    // In the end game roads are left to chance: about 20 of 100 grounds should have them, and 10
    // to 30 are accepted. The seeds are fixed, so the count repeats from run to run.
    int withRoads = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        engine::Random::InitState(seed);
        ground->Generate(Biom::Park, GameMode::Classic, true);
        withRoads += ground->parkRoads.empty() ? 0 : 1;
    }
    EXPECT_NEAR(withRoads, 20, 10);
    // In this mode the end game still gets its roads.
    ground->Generate(Biom::Park, GameMode::BattleRoyale, true);
    EXPECT_FALSE(ground->parkRoads.empty());
}

TEST_F(ParkRoadsTest, MissingRoadMapIsReportedAndLaysNoRoads) {
    engine::LogCapture log;
    const nlohmann::json map = "Textures/NoSuchMap";
    ground->parkZoneSetup.roadMap.ReadValue(engine::ConfigReader(map, "GroundGenerator.json"));
    // The missing map is reported while the setting is read, before any ground is generated.
    EXPECT_TRUE(log.Contains("NoSuchMap"));
    ground->Generate(Biom::Park, GameMode::Classic, false);
    EXPECT_TRUE(ground->parkRoads.empty());
    // Only the roads are left out; all 400 lawn tiles are still laid.
    EXPECT_EQ(ground->tiles.size(), 400u);
}

}  // namespace
