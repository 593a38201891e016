// The designers' food catalogue (Data/ConfigFood and the templates it names): every template
// instantiates through the real component registry as a well-formed food, and each biome's list
// is a ladder a pig can climb from flowers to its biggest buildings.
#include "config/config_food.h"
#include "config/core_components.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/model.h"
#include "engine/render/render_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "match/food_object.h"
#include "match/match_components.h"
#include "world/car_city.h"
#include "world/lights_city.h"
#include "world/world_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace {

// Biome values run from 1 to this number, so loops over them start at 1.
constexpr int kBiomeCount = 6;
// The empty entry at index 0 lets a biome's value be used directly as the index: 1 is Farm and 6
// is Suburban.
const char* const kBiomeNames[] = {"", "Farm", "Park", "City", "Xmas", "Beach", "Suburban"};

// Gives each test the real data folder, the registered component types, an active scene and the
// loaded catalogue. The steps in the constructor depend on each other: the root is set before the
// config is loaded by its relative path, and the types are registered before a template is
// instantiated, because an unknown type name is an error.
class FoodCatalogueTest : public ::testing::Test {
protected:
    FoodCatalogueTest() {
        // Saved before it is overwritten, so that the destructor can put back whatever root was in
        // use.
        m_oldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        engine::RegisterPhysicsComponents();
        engine::RegisterNavComponents();
        engine::RegisterRenderComponents();
        engine::RegisterAudioComponents();
        RegisterCoreComponents();
        RegisterWorldComponents();
        RegisterMatchComponents();
        // A fixed seed makes any random draw during instantiation the same on each run.
        engine::Random::InitState(7);
        // Instantiate takes no scene argument, so the objects go to whichever scene is active.
        scene.MakeActive();
        config = engine::LoadConfig<ConfigFood>("Data/ConfigFood");
    }
    ~FoodCatalogueTest() override { engine::Resources::SetRoot(m_oldRoot); }

    /// The template of a unit, instantiated; fails the test (and returns nullptr) when it cannot be.
    engine::GameObject* Make(const ConfigFood::BiomUnit& unit) {
        engine::PrefabPtr prefab = unit.prefab.Get();
        if (!prefab) {
            // ASSERT macros return without a value and cannot be used in a function that returns a
            // pointer, so the failure is recorded by hand and the caller checks for null.
            ADD_FAILURE() << unit.prefab.path << ": no template";
            return nullptr;
        }
        return &engine::Instantiate(prefab);
    }

    engine::Scene scene;
    std::shared_ptr<ConfigFood> config;

private:
    std::filesystem::path m_oldRoot;
};

}  // namespace

TEST_F(FoodCatalogueTest, EveryTemplateInstantiatesAsAFoodItsUnitDescribes) {
    ASSERT_EQ(config->bioms.size(), static_cast<std::size_t>(kBiomeCount));
    for (const ConfigFood::BiomSetup& setup : config->bioms) {
        // Pointers and not copies, because the booster is recognised further down by its address.
        // They stay valid since the config is not changed during the test.
        std::vector<const ConfigFood::BiomUnit*> units;
        for (const auto& unit : setup.units) units.push_back(&unit);
        units.push_back(&setup.booster);
        for (const ConfigFood::BiomUnit* unit : units) {
            SCOPED_TRACE(unit->prefab.path);
            // Declared outside the macro, whose statement has a scope of its own; a template that
            // throws is then reported under the path traced above.
            engine::GameObject* go = nullptr;
            ASSERT_NO_THROW(go = Make(*unit));
            ASSERT_NE(go, nullptr);
            FoodObject* food = go->GetComponent<FoodObject>();
            ASSERT_NE(food, nullptr);
            ASSERT_TRUE(food->foodCollider);
            EXPECT_TRUE(food->foodCollider->isTrigger()) << "the eater measures a trigger around the food";
            const engine::Vector3 size = food->foodCollider->bounds().size();
            // The thinnest side decides: a box of 1 by 0.04 by 1 fails even though it is wide.
            EXPECT_GT(std::min({size.x, size.y, size.z}), 0.05f);
            // The booster shares the collider checks above but has no mass, nutrition or model
            // compared here.
            if (unit == &setup.booster) {
                EXPECT_TRUE(food->isBooster);
                continue;
            }
            // Mass and nutrition are written both in the catalogue and in the template, so a
            // change to one has to be made in the other.
            EXPECT_EQ(food->mass, unit->mass) << "template and unit disagree";
            EXPECT_EQ(food->nutrition, unit->nutrition);
            EXPECT_FALSE(food->isBooster);
            // Something to see: a model with parts, here or on the spinning first child of a coin.
            const engine::Model* model = go->GetComponentInChildren<engine::Model>();
            ASSERT_NE(model, nullptr);
            EXPECT_FALSE(model->parts.empty());
            if (food->isCoin) {
                EXPECT_GT(go->transform().childCount(), 0u) << "a coin spins its first child";
            }
        }
    }
}

TEST_F(FoodCatalogueTest, EachBiomeIsALadderFromCrumbsToBuildings) {
    for (const ConfigFood::BiomSetup& setup : config->bioms) {
        SCOPED_TRACE(kBiomeNames[static_cast<int>(setup.biom)]);
        // Stops the test on a short list, which also guarantees that the front, back and minmax
        // lookups below have elements to work on.
        ASSERT_GE(setup.units.size(), 12u);
        std::vector<std::int32_t> masses;
        for (const ConfigFood::BiomUnit& unit : setup.units) {
            SCOPED_TRACE(unit.prefab.path);
            EXPECT_GT(unit.spawnFactor, 0.0f);
            EXPECT_GE(unit.mass, 1);
            // Nutrition follows mass: a bite just below the pig's size is worth a sixth of it or
            // more, and (past the crumbs) at most half, or the pig's growth runs away.
            EXPECT_GE(unit.nutrition * 6, unit.mass);
            EXPECT_LE(unit.nutrition, unit.mass);
            // Mass 1 with nutrition 1 could never meet the half limit, so masses below 4 are
            // exempt. From there both limits apply: mass 4 allows at most 2, and mass 12 allows 2
            // to 6.
            if (unit.mass >= 4) {
                EXPECT_LE(unit.nutrition * 2, unit.mass);
            }
            masses.push_back(unit.mass);
        }
        // The catalogue may list units in any order; the checks on the ends and on neighbours need
        // them ascending.
        std::sort(masses.begin(), masses.end());
        EXPECT_EQ(masses.front(), 1) << "a starting pig needs crumbs";
        EXPECT_GE(masses.back(), 1000) << "the late levels need buildings";
        // Each step may at most double and add 2: after mass 1 the next may be up to 4, after 10
        // up to 22. The added 2 matters at the low end, where doubling alone would allow just 1 to
        // 2.
        for (std::size_t i = 1; i < masses.size(); ++i)
            EXPECT_LE(masses[i], masses[i - 1] * 2 + 2) << "a gap in the ladder after mass " << masses[i - 1];
        // Small things are plentiful, big things rare.
        const auto factorOf = [&](bool smallest) {
            // Searches the units again because the sorted list holds masses without their spawn
            // factors. On equal masses this picks the first of the smallest and the last of the
            // largest.
            const auto it = std::minmax_element(setup.units.begin(), setup.units.end(),
                                                [](const auto& a, const auto& b) { return a.mass < b.mass; });
            return (smallest ? it.first : it.second)->spawnFactor;
        };
        // If the heaviest unit has a factor of 0.1, the lightest needs more than 1.
        EXPECT_GT(factorOf(true), 10.0f * factorOf(false));
    }
}

TEST_F(FoodCatalogueTest, PlacementKindsHaveWhatTheirRoutesNeed) {
    // Tallies for one biome, filled while its units are instantiated and compared with the
    // expected numbers after the loop.
    struct Seen {
        int walkers = 0, reeds = 0, fences = 0, pens = 0, gardens = 0, cars = 0, lights = 0, buildings = 0, coins = 0,
            gifts = 0, iceCream = 0;
    };
    std::map<int, Seen> seen;
    engine::LogCapture quiet;  // walkers warn that this scene has no navigation mesh
    for (const ConfigFood::BiomSetup& setup : config->bioms) {
        // The map creates a zeroed tally on first use, so a biome absent from the catalogue shows
        // up below as zeros and not as a failed lookup.
        Seen& s = seen[static_cast<int>(setup.biom)];
        for (const ConfigFood::BiomUnit& unit : setup.units) {
            SCOPED_TRACE(unit.prefab.path);
            engine::GameObject* go = Make(unit);
            ASSERT_NE(go, nullptr);
            FoodObject& food = *go->GetComponent<FoodObject>();
            // A bool adds 0 or 1, so these lines count the units with the flag set.
            s.coins += food.isCoin;
            s.gifts += food.isGift;
            s.iceCream += food.additionalParams == "ice_cream_wagon";
            // Being a walker is independent of the special type, so it is checked before the
            // switch.
            if (food.navAgent) {
                ++s.walkers;
                EXPECT_EQ(food.foodType, FoodType::Character);
                const engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
                ASSERT_NE(body, nullptr) << "a walker needs a body to touch the waypoint triggers";
                EXPECT_TRUE(body->isKinematic());
            }
            using Type = SpawnSpecial::Type;
            switch (food.specialType) {
                case Type::Reed:
                    ++s.reeds;
                    break;
                case Type::Fence:
                // Both kinds share the checks and differ in the tally: a Fence counts as a fence,
                // an InsideFence as a garden or a pen depending on isGarden.
                case Type::InsideFence: {
                    // Pens and beds are laid out from the size of the piece's box.
                    ++(food.specialType == Type::Fence ? s.fences : food.isGarden ? s.gardens : s.pens);
                    // The cast gives null for any other collider shape, and also when no collider
                    // is set.
                    EXPECT_NE(dynamic_cast<engine::BoxCollider*>(food.foodCollider.Get()), nullptr);
                    EXPECT_FALSE(food.navAgent) << "an animal in a pen stays in it";
                    break;
                }
                case Type::CityCar: {
                    ++s.cars;
                    const CarCity* car = go->GetComponent<CarCity>();
                    // Asserted because the lines after it read through the pointer; the same goes
                    // for the light further down.
                    ASSERT_NE(car, nullptr);
                    ASSERT_TRUE(car->selfBridgeCollider);
                    EXPECT_TRUE(car->selfBridgeCollider->isTrigger());
                    EXPECT_TRUE(car->selfBridgeCollider->gameObject().CompareTag("Traffic"));
                    EXPECT_FALSE(car->selfBridgeCollider->enabled()) << "a driving car lets the one behind it pass";
                    ASSERT_NE(go->GetComponent<engine::Rigidbody>(), nullptr);
                    break;
                }
                case Type::CityLights: {
                    ++s.lights;
                    const LightsCity* light = go->GetComponent<LightsCity>();
                    ASSERT_NE(light, nullptr);
                    EXPECT_TRUE(light->LightRed && light->LightYellow && light->LightGreen);
                    ASSERT_TRUE(light->thisRb);
                    EXPECT_FALSE(light->thisRb->isKinematic()) << "a light falls over when a pig knocks it";
                    break;
                }
                case Type::CityBuilding:
                    ++s.buildings;
                    break;
                case Type::None:
                    break;
            }
            // Removes each unit before the next is made, so the scene does not fill up. The food
            // reference is dead after this line, while the tally lives in the map.
            scene.DestroyImmediate(*go);
        }
    }
    for (int biom = 1; biom <= kBiomeCount; ++biom) {
        SCOPED_TRACE(kBiomeNames[biom]);
        EXPECT_GE(seen[biom].walkers, 2);
        EXPECT_EQ(seen[biom].coins, 1);
    }
    // Farm and Suburban are the biomes checked for a fence with gardens and pens to lay out.
    for (int biom : {1, 6}) {
        EXPECT_EQ(seen[biom].fences, 1) << kBiomeNames[biom];
        EXPECT_GE(seen[biom].gardens, 1) << kBiomeNames[biom];
        EXPECT_GE(seen[biom].pens, 1) << kBiomeNames[biom];
    }
    // The single numbers from here on are Park (2), City (3) and Xmas (4).
    EXPECT_GE(seen[2].reeds, 1);
    EXPECT_EQ(seen[2].iceCream, 1);
    EXPECT_GE(seen[3].cars, 2);
    EXPECT_EQ(seen[3].lights, 1);
    EXPECT_GE(seen[3].buildings, 3);
    EXPECT_GE(seen[4].gifts, 2);
    // Only the city has the places of these routes.
    for (int biom : {1, 2, 4, 5, 6}) EXPECT_EQ(seen[biom].cars + seen[biom].lights + seen[biom].buildings, 0);
}
