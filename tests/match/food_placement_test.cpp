// Where one new food goes: pens, garden beds, pen spots, street lights, buildings, the view test.
#include "match/food_placement.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/layers.h"
#include "match/spawn_filters.h"
#include "match_test_scene.h"
#include "world/ground_aligner.h"
#include "world/lights_city.h"
#include "world/spawn_special.h"
#include "world/world_components.h"

#include <set>

using engine::Vector3;

namespace {

// The box is raised by half its height so that its base sits at the object's origin: a height of 3
// puts the centre at y = 1.5.
nlohmann::json FoodTemplate(Vector3 size, int specialType, bool garden = false) {
    return {{"name", "TestFood"},
            {"components",
             {{{"type", "BoxCollider"},
               {"isTrigger", true},
               {"size", {size.x, size.y, size.z}},
               {"center", {0.0f, size.y / 2, 0.0f}}},
              {{"type", "FoodObject"},
               {"foodCollider", ":BoxCollider"},
               {"mass", 5},
               {"nutrition", 3},
               {"specialType", specialType},
               {"isGarden", garden}}}}};
}

class FoodPlacementTest : public ::testing::Test {
protected:
    // The field spans 0 to 100 on x and z. The layers are defined here because the building test
    // looks one up by name.
    FoodPlacementTest() {
        DefineWorldLayers();
        setup.spaceCenter = {50.0f, 0.0f, 50.0f};
        setup.spaceSize = {100.0f, 0.0f, 100.0f};
        setup.tryLimit = 20;
        setup.biom = Biom::Farm;
    }

    // Every call registers its template under a new path, so a lookup by path cannot meet an
    // earlier one. The pointer is also kept in `m_prefabs`, where Spawn finds it. Mass and
    // nutrition repeat the values in the template.
    ConfigFood::BiomUnit Unit(Vector3 size, SpawnSpecial::Type type, bool garden = false) {
        ConfigFood::BiomUnit unit;
        unit.prefab.path = "Tests/Food" + std::to_string(m_templates++);
        m_prefabs.push_back(
            engine::Prefabs::FromJson(unit.prefab.path, FoodTemplate(size, static_cast<int>(type), garden)));
        // PrefabRef resolves by path through the cache that FromJson fills.
        unit.mass = 5;
        unit.nutrition = 3;
        return unit;
    }

    // Instantiates the template made last, whichever unit is passed; the unit supplies the mass
    // alone. Finish spawning from one unit before making the next, or the food will have the wrong
    // shape. At least one Unit call must come first, since back() on an empty vector is undefined.
    FoodObject& Spawn(const ConfigFood::BiomUnit& unit, std::int32_t spawnId = 2) {
        FoodObject& food = *engine::Instantiate(*m_prefabs.back()).GetComponent<FoodObject>();
        food.spawnId = spawnId;
        food.mass = unit.mass;
        return food;
    }

    MatchTestScene m;
    PlacementSetup setup;

private:
    int m_templates = 0;
    std::vector<engine::PrefabPtr> m_prefabs;
};

// A filter returns true for an obstacle type that forbids the spot. The road filter, for example,
// gives false for None and Road and true for the other values from 0 to 6; the basic filter lets
// None alone through.
TEST(SpawnFiltersTest, EachFilterLetsItsOwnKindThrough) {
    using T = SpawnObstacle::ObstacleType;
    struct Case {
        bool (*filter)(T);
        T passes;
    };
    for (const Case c :
         {Case{SpawnFilters::NO_SPAWN_FILTER_BASIC, T::None}, Case{SpawnFilters::NO_SPAWN_FILTER_ALLOW_ROAD, T::Road},
          Case{SpawnFilters::NO_SPAWN_FILTER_ALLOW_WATER, T::Water},
          Case{SpawnFilters::NO_SPAWN_FILTER_ALLOW_FENCE_ZONE, T::FenceZone}}) {
        for (int t = 0; t <= 6; ++t) {
            const T type = static_cast<T>(t);
            EXPECT_EQ(c.filter(type), !(type == T::None || type == c.passes)) << t;
        }
    }
}

// Three 2.0 segments plus one thickness of 0.2 make the width 6.2, and two make the depth 4.2. A
// closed pen needs 2 * (3 + 2) = 10 segments, the food itself being one. Segment centres lie half
// a thickness inside the outer edge, so 3.0 from the middle on x or 2.0 on z.
TEST_F(FoodPlacementTest, AClosedThreeByTwoPenHasTenSegmentsOnItsEdges) {
    const auto unit = Unit({2.0f, 1.0f, 0.2f}, SpawnSpecial::Type::Fence);
    FoodObject& first = Spawn(unit);
    FoodPlacement placement(setup);
    const Vector3 p{30.0f, 0.0f, 40.0f};
    placement.BuildPen(first, p, 3, 2, 2.0f, 0.2f, 8);
    ASSERT_EQ(placement.extraFoods.size(), 9u) << "the first segment is the food itself";
    std::set<std::pair<int, int>> spots;
    const float w = 6.2f, d = 4.2f;
    auto check = [&](const FoodObject& f) {
        const Vector3 q = f.transform().position();
        EXPECT_EQ(f.spawnId, first.spawnId);
        const bool onXEdge = std::abs(std::abs(q.x - p.x) - (w / 2 - 0.1f)) < 1e-3f;
        const bool onZEdge = std::abs(std::abs(q.z - p.z) - (d / 2 - 0.1f)) < 1e-3f;
        EXPECT_TRUE(onXEdge || onZEdge) << q.x << ", " << q.z;
        // Rounding to tenths absorbs float noise, so ten distinct entries show that no two
        // segments share a spot.
        spots.insert({static_cast<int>(std::lround(q.x * 10)), static_cast<int>(std::lround(q.z * 10))});
    };
    check(first);
    for (FoodObject* f : placement.extraFoods) check(*f);
    EXPECT_EQ(spots.size(), 10u);
    // The first segment starts side A (the -x edge), turned to run along z.
    EXPECT_NEAR(first.transform().position().x, p.x - w / 2 + 0.1f, 1e-3f);
}

TEST_F(FoodPlacementTest, APenComesWithItsInsideFenceZoneAndOnlyTheSidesOfItsShape) {
    // Equal bounds fix the pen at 3 by 2, leaving the shape to vary between the 12 rounds.
    setup.fenceSizeX = {3, 3};
    setup.fenceSizeZ = {2, 2};
    std::set<std::size_t> sizes;
    for (int i = 0; i < 12; ++i) {
        const auto unit = Unit({2.0f, 1.0f, 0.2f}, SpawnSpecial::Type::Fence);
        FoodObject& first = Spawn(unit);
        FoodPlacement placement(setup);
        ASSERT_TRUE(placement.Place(first));
        ASSERT_EQ(placement.penMarkers.size(), 1u);
        engine::GameObject& marker = *placement.penMarkers[0];
        EXPECT_EQ(marker.name, "Inside Fence");
        ASSERT_NE(marker.GetComponent<SpawnSpecial>(), nullptr);
        EXPECT_EQ(marker.GetComponent<SpawnSpecial>()->type, SpawnSpecial::Type::InsideFence);
        ASSERT_NE(marker.GetComponent<SpawnObstacle>(), nullptr);
        EXPECT_EQ(marker.GetComponent<SpawnObstacle>()->obstacleType, SpawnObstacle::ObstacleType::FenceZone);
        const auto* zone = marker.GetComponent<engine::BoxCollider>();
        EXPECT_NEAR(zone->size().x, 6.2f, 1e-4f);
        EXPECT_NEAR(zone->size().z, 4.2f, 1e-4f);
        EXPECT_NEAR(static_cast<engine::BoxCollider*>(first.foodCollider.Get())->size().x, 2.0f, 1e-5f)
            << "the segment gets its own size back";
        sizes.insert(placement.extraFoods.size() + 1);
    }
    // The totals follow from the sides built: 3 + 2 = 5 for two, 2 + 3 + 2 = 7 or 3 + 2 + 3 = 8
    // for three, and 10 for all four. No particular shape is required to come up.
    for (std::size_t n : sizes) EXPECT_TRUE(n == 5 || n == 7 || n == 8 || n == 10) << n;
}

TEST_F(FoodPlacementTest, ATwoByThreeGardenBedIsTheFoodAndFiveMoreCells) {
    setup.gardenSizeX = {2, 2};
    setup.gardenSizeZ = {3, 3};
    const auto unit = Unit({1.0f, 0.5f, 1.0f}, SpawnSpecial::Type::InsideFence, true);
    FoodObject& first = Spawn(unit, 4);
    FoodPlacement placement(setup);
    ASSERT_TRUE(placement.Place(first));
    ASSERT_EQ(placement.extraFoods.size(), 5u);
    const Vector3 origin = first.transform().position();
    for (std::size_t k = 0; k < 5; ++k) {
        const FoodObject& cell = *placement.extraFoods[k];
        EXPECT_EQ(cell.spawnId, 4);
        // Cells are numbered along z first, with cell 0 being the food itself. For k = 3 the
        // number is 4, so integer division gives x + 1 and the remainder gives z + 1.
        const Vector3 expected =
            origin + Vector3(static_cast<float>((k + 1) / 3), 0.0f, static_cast<float>((k + 1) % 3));
        EXPECT_NEAR(glm::distance(cell.transform().position(), expected), 0.0f, 1e-4f) << k;
    }
}

TEST_F(FoodPlacementTest, EachPenSpotTakesOneAnimalAndTheNextFallsBackToOpenGround) {
    FoodPlacement placement(setup);
    placement.CreatePenMarker({20.0f, 0.0f, 20.0f}, {6.0f, 1.0f, 4.0f}, 0.5f);
    placement.CreatePenMarker({70.0f, 0.0f, 70.0f}, {6.0f, 1.0f, 4.0f}, 0.5f);
    const auto unit = Unit({1.0f, 1.0f, 1.0f}, SpawnSpecial::Type::InsideFence);
    std::set<int> pens;
    for (int i = 0; i < 2; ++i) {
        FoodObject& animal = Spawn(unit);
        ASSERT_TRUE(placement.Place(animal));
        pens.insert(static_cast<int>(animal.transform().position().x));
    }
    EXPECT_EQ(pens, (std::set<int>{20, 70}));
    // A used pen leaves the list of places, so the third animal finds none and goes to open
    // ground.
    EXPECT_TRUE(SpawnSpecial::GetPlaces(SpawnSpecial::Type::InsideFence).empty());
    FoodObject& third = Spawn(unit);
    ASSERT_TRUE(placement.Place(third));
    const Vector3 q = third.transform().position();
    // The pen's half size of 3 by 2 plus the animal's half size of 0.5 gives 3.5 and 2.5; closer
    // than that on both axes, the two would overlap.
    for (Vector3 pen : {Vector3(20, 0, 20), Vector3(70, 0, 70)})
        EXPECT_FALSE(std::abs(q.x - pen.x) < 3.5f && std::abs(q.z - pen.z) < 2.5f) << "inside a used pen";
}

TEST_F(FoodPlacementTest, StreetLightsSkipOccupiedCrossingsAndFailWhenAllAreTaken) {
    GroundAligner& ground = m.scene.CreateGameObject("Ground").AddComponent<GroundAligner>();
    // Slots stand at x = 10, 30 and 50. The first is occupied from the start and the middle one
    // alone faces Forward, so both the skipping and the bridge value handed to the light can be
    // seen.
    for (int i = 0; i < 3; ++i) {
        auto slot = std::make_shared<Crossroads::BridgeSpecials>();
        engine::GameObject& spot = m.scene.CreateGameObject("LightSpot");
        spot.transform().SetPosition({10.0f + 20.0f * static_cast<float>(i), 0.0f, 10.0f});
        slot->lightsTransform = &spot.transform();
        slot->bridge = i == 1 ? Crossroads::Bridge::Forward : Crossroads::Bridge::Left;
        slot->IsOccupied = i == 0;
        ground.crossroadBridges.push_back(slot);
    }
    setup.ground = &ground;
    setup.biom = Biom::City;
    FoodPlacement placement(setup);
    const auto unit = Unit({0.5f, 3.0f, 0.5f}, SpawnSpecial::Type::CityLights);
    std::vector<float> xs;
    for (int i = 0; i < 2; ++i) {
        FoodObject& light = Spawn(unit);
        LightsCity& lights = light.gameObject().AddComponent<LightsCity>();
        ASSERT_TRUE(placement.Place(light));
        xs.push_back(light.transform().position().x);
        if (i == 0) {
            EXPECT_EQ(lights.BridgeIndicator, Crossroads::Bridge::Forward);
        }
    }
    EXPECT_EQ(xs, (std::vector<float>{30.0f, 50.0f}));
    for (const auto& slot : ground.crossroadBridges) EXPECT_TRUE(slot->IsOccupied);
    // With no slot left, Place fails instead of falling back to open ground as it does for pen
    // animals.
    FoodObject& extra = Spawn(unit);
    EXPECT_FALSE(placement.Place(extra));
}

TEST_F(FoodPlacementTest, ABuildingOverTwoFoundationsIsRejectedEvenThoughEveryRayHits) {
    GroundAligner& ground = m.scene.CreateGameObject("Ground").AddComponent<GroundAligner>();
    const int layer = engine::Layers::NameToLayer("CityFoundation");
    ASSERT_GE(layer, 0);
    // The lots span x = 0 to 10 and 10 to 20 with their tops at y = 0. They touch, so rays under a
    // 12-long building can all hit a foundation, and the rejection has to come from comparing it
    // with single lots.
    for (float x : {5.0f, 15.0f}) {
        engine::GameObject& lot = m.scene.CreateGameObject("Foundation");
        lot.layer = layer;
        lot.transform().SetPosition({x, -0.5f, 5.0f});
        lot.AddComponent<engine::BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
        // Brings physics up to date with the new transform before the bounds are read; the list
        // stores them by value here, so stale ones would stay.
        engine::Physics::SyncTransforms();
        ground.foundationsBounds.push_back(lot.GetComponent<engine::BoxCollider>()->bounds());
    }
    setup.ground = &ground;
    setup.biom = Biom::City;
    FoodPlacement placement(setup);
    // 12 x 4: too long for either lot in any quarter turn, though both lots together are 20 long.
    FoodObject& tooLong = Spawn(Unit({12.0f, 3.0f, 4.0f}, SpawnSpecial::Type::CityBuilding));
    EXPECT_FALSE(placement.Place(tooLong));
    // 4 x 4 fits inside one lot, and its corners all stand on that lot.
    for (int i = 0; i < 5; ++i) {
        FoodObject& small = Spawn(Unit({4.0f, 3.0f, 4.0f}, SpawnSpecial::Type::CityBuilding));
        ASSERT_TRUE(placement.Place(small));
        const Vector3 q = small.transform().position();
        EXPECT_NEAR(q.y, 0.1f, 1e-5f);
        // Half the 4-unit width is 2, so the building lies within one lot when x is from 2 to 8 or
        // from 12 to 18. The small margin absorbs rounding.
        const bool onFirst = q.x - 2.0f >= -1e-3f && q.x + 2.0f <= 10.0f + 1e-3f;
        const bool onSecond = q.x - 2.0f >= 10.0f - 1e-3f && q.x + 2.0f <= 20.0f + 1e-3f;
        EXPECT_TRUE(onFirst || onSecond) << q.x;
        small.gameObject().SetActive(false);  // keep the lots free for the next one
    }
}

TEST_F(FoodPlacementTest, NothingIsPlacedInViewOutsideBattleRoyale) {
    // The "camera" sees the middle 60 x 60 of the field.
    const engine::Bounds view(Vector3(50.0f, 0.0f, 50.0f), Vector3(60.0f, 100.0f, 60.0f));
    setup.cameraCanSee = [view](const engine::Bounds& b) { return view.Intersects(b); };
    const auto unit = Unit({1.0f, 1.0f, 1.0f}, SpawnSpecial::Type::None);
    auto placeMany = [&](bool battleRoyale) {
        setup.battleRoyale = battleRoyale;
        FoodPlacement placement(setup);
        int inView = 0;
        for (int i = 0; i < 40; ++i) {
            FoodObject& food = Spawn(unit);
            if (!placement.Place(food)) continue;
            engine::Physics::SyncTransforms();
            inView += view.Intersects(food.foodCollider->bounds()) ? 1 : 0;
        }
        return inView;
    };
    EXPECT_EQ(placeMany(false), 0);
    EXPECT_GT(placeMany(true), 0) << "in battle royale the view does not matter";
}

TEST_F(FoodPlacementTest, AtTheStartFoodThePigCanEatLiesJustOutsideTheView) {
    // The "camera" sees 20 x 20 around the pig at the field's middle.
    const engine::Bounds view(Vector3(50.0f, 0.0f, 50.0f), Vector3(20.0f, 100.0f, 20.0f));
    setup.cameraCanSee = [view](const engine::Bounds& b) { return view.Intersects(b); };
    setup.nearView = {{50.0f, 0.0f, 50.0f}, 25.0f, 3.0f, 10};
    struct Case {
        int mass;
        bool near;  // expected just outside the view
    };
    // Food must be strictly lighter than the pig to count as edible: 9 does and 10 does not.
    const Case cases[] = {{5, true}, {9, true}, {10, false}, {40, false}};  // the pig weighs 10
    for (const Case& c : cases) {
        FoodPlacement placement(setup);
        int inBand = 0, inView = 0, placed = 0;
        auto unit = Unit({1.0f, 1.0f, 1.0f}, SpawnSpecial::Type::None);
        for (int i = 0; i < 30; ++i) {
            FoodObject& food = Spawn(unit);
            food.mass = c.mass;
            if (!placement.Place(food)) continue;
            ++placed;
            const engine::Bounds b = food.foodCollider->bounds();
            inView += view.Intersects(b) ? 1 : 0;
            // Gap between the view's edge and the food's nearest side: 10 is half the view and 0.5
            // half the food. A food centred at x = 62, z = 50 has a gap of 12 - 10.5 = 1.5 and
            // lies in the 3-unit band.
            const float outside = std::max(std::abs(b.center.x - 50.0f), std::abs(b.center.z - 50.0f)) - 10.5f;
            inBand += (outside <= 3.0f + 1e-3f && placement.placedNearView) ? 1 : 0;
        }
        EXPECT_EQ(inView, 0) << "mass " << c.mass << ": never placed in view";
        // With all 30 placed, 30 * 8 / 10 is 24, so at least 25 must lie in the band; a few may
        // land elsewhere.
        if (c.near)
            EXPECT_GT(inBand, placed * 8 / 10) << "mass " << c.mass;
        else
            EXPECT_EQ(inBand, 0) << "mass " << c.mass << ": too big to eat, spread anywhere";
    }
}

}  // namespace
