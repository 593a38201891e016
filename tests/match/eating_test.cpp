/*
 * Puts eaters and foods into contact by setting transforms, ticks the scene and checks who was
 * eaten, what the eater gained and whether its solid collider is on. An eater lists the foods it
 * touches, and a food that fits lists its consumers in return. A bite adds the food's nutrition to
 * the eater's mass and removes the food from the eaters' lists. Eaten food is destroyed, so tests
 * hold it in an engine::Ref, which then turns false, instead of a plain reference. Later tests
 * cover mass caps by game mode, the limit on bites per frame and food carried by WorldTwister.
 */
#include "match_test_scene.h"

#include "config/config_battle_royale.h"
#include "config/config_time_mode.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface_tile.h"
#include "engine/nav/nav_mesh_world.h"
#include "match/food_marker.h"
#include "world/world_twister.h"

using engine::Vector3;

namespace {

class EatingTest : public ::testing::Test {
protected:
    MatchTestScene m;
};

// The food's mass of 5 decides that it fits a 20-mass eater, while its nutrition of 7 is what the
// eater gains, giving 27. Contact alone is not enough: the body has to move over the food before
// the bite happens.
TEST_F(EatingTest, EatsAFittingFoodOnlyOnceItIsDeepEnough) {
    EaterParts parts;
    TestEater& eater = m.SpawnEater({0, 0, 0}, 20, 2.0f, &parts);
    // Touching the mouth's edge: listed, but the centre is not over it and it sticks out.
    engine::Ref<FoodObject> food = &m.PlaceFood({1.3f, 0, 0}, 1.0f, 5, 7);
    m.Tick(3);
    ASSERT_TRUE(food);
    EXPECT_TRUE(MatchTestScene::Lists(eater, *food));
    EXPECT_EQ(food->currentConsumers.size(), 1u);
    EXPECT_EQ(eater.consumed, 0);
    EXPECT_FALSE(parts.solid->enabled()) << "touching something edible switches the solid collider off";

    parts.root->transform().SetPosition({1.3f, 0, 0});
    m.Tick(2);
    EXPECT_FALSE(food) << "eaten and destroyed";
    EXPECT_EQ(eater.consumed, 1);
    EXPECT_EQ(eater.mass, 27);
    EXPECT_EQ(eater.nutrition, 27);
    EXPECT_TRUE(eater.nowEatingFood.empty());
    EXPECT_TRUE(parts.solid->enabled()) << "nothing edible touched any more";
}

TEST_F(EatingTest, AFoodWhollyInsideTheMouthIsEatenWhenTheProbeMissesIt) {
    TestEater& eater = m.SpawnEater({0, 0, 0}, 20, 4.0f);
    engine::Ref<FoodObject> food = &m.PlaceFood({1.2f, 0.0f, 1.2f}, 0.5f, 5, 3);
    m.Tick(3);
    EXPECT_FALSE(food);
    EXPECT_EQ(eater.mass, 23);
}

TEST_F(EatingTest, AFoodBiggerThanTheEaterStaysListedAndKeepsTheSolidColliderOn) {
    EaterParts parts;
    TestEater& eater = m.SpawnEater({0, 0, 0}, 20, 2.0f, &parts);
    // Mass 30 against 20: the contact is listed on the eater's side, but the food gains no
    // consumer, and the solid collider keeps blocking.
    engine::Ref<FoodObject> food = &m.PlaceFood({0, 0, 0}, 1.0f, 30, 5);
    m.Tick(5);
    ASSERT_TRUE(food);
    EXPECT_TRUE(MatchTestScene::Lists(eater, *food));
    EXPECT_TRUE(food->currentConsumers.empty());
    EXPECT_TRUE(parts.solid->enabled());
    EXPECT_EQ(eater.mass, 20);
}

TEST_F(EatingTest, EqualMassesNeverEatEachOther) {
    EaterParts a, b;
    TestEater& first = m.SpawnEater({0, 0, 0}, 40, 2.0f, &a);
    TestEater& second = m.SpawnEater({10, 0, 0}, 40, 2.0f, &b);
    // The two wait 10 units apart so that the 3-second protection ends before they touch;
    // otherwise it, and not the equal masses, could explain why nothing is eaten.
    m.TickSeconds(3.2);  // both become edible
    b.root->transform().SetPosition({0.5f, 0, 0});
    m.TickSeconds(1.0);
    EXPECT_TRUE(MatchTestScene::Lists(first, second));
    EXPECT_TRUE(MatchTestScene::Lists(second, first));
    EXPECT_EQ(first.consumed + second.consumed, 0);
    EXPECT_TRUE(a.solid->enabled());
    EXPECT_TRUE(b.solid->enabled());
}

// The three waits end at about 1.0, 2.0 and 3.5 seconds, so the first two checks fall inside the
// 3-second protection and the marker is expected at the third. The hunter ends with 80 + 21,
// because the prey's earlier snack raised its own value from 20 to 21.
TEST_F(EatingTest, ABiggerEaterEatsASmallerOneOnlyAfterItsProtection) {
    EaterParts big, small;
    TestEater& hunter = m.SpawnEater({0, 0, 0}, 80, 3.0f, &big);
    engine::Ref<TestEater> prey = &m.SpawnEater({10, 0, 0}, 20, 1.0f, &small);
    // The new eater can eat at once.
    engine::Ref<FoodObject> snack = &m.PlaceFood({10, 0, 0}, 0.3f, 1, 1);
    m.TickSeconds(1.0);
    EXPECT_FALSE(snack);
    ASSERT_TRUE(prey);
    EXPECT_EQ(prey->mass, 21);
    EXPECT_FALSE(prey->m_marker) << "not edible yet";

    small.root->transform().SetPosition({0, 0, 0});
    m.TickSeconds(1.0);
    EXPECT_TRUE(prey) << "protected during its first 3 seconds";
    EXPECT_FALSE(MatchTestScene::Lists(hunter, *prey));

    m.TickSeconds(1.5);
    ASSERT_TRUE(prey->m_marker);
    EXPECT_EQ(small.mouth->gameObject().tag, "Food");
    // A new contact after the protection.
    small.root->transform().SetPosition({10, 0, 0});
    // Two frames apart end the old contact, so that moving back begins a new one.
    m.Tick(2);
    small.root->transform().SetPosition({0, 0, 0});
    m.Tick(3);
    EXPECT_EQ(hunter.consumed, 1);
    EXPECT_EQ(hunter.mass, 80 + 21);
    // Unlike a plain food, an eaten eater still exists at this point and is marked as being
    // consumed.
    EXPECT_TRUE(prey->IsBeingConsumed);
}

TEST_F(EatingTest, AShieldBeforeContactHidesAFoodButNotOnceTouched) {
    EaterParts parts;
    TestEater& eater = m.SpawnEater({0, 0, 0}, 20, 2.0f, &parts);
    FoodObject& shielded = m.PlaceFood({1.3f, 0, 0}, 1.0f, 5, 5);
    shielded.IsShield = true;
    m.Tick(3);
    EXPECT_FALSE(MatchTestScene::Lists(eater, shielded));

    FoodObject& touched = m.PlaceFood({-1.3f, 0, 0}, 1.0f, 5, 5);
    m.Tick(3);
    ASSERT_TRUE(MatchTestScene::Lists(eater, touched));
    touched.IsShield = true;
    engine::Ref<FoodObject> ref = &touched;
    parts.root->transform().SetPosition({-1.3f, 0, 0});
    m.Tick(3);
    EXPECT_FALSE(ref) << "a shield raised after contact began does not save it";
}

struct DecreaseCase {
    std::int32_t eaterMass;
    std::int32_t foodMass;
    bool fits;
};

class DecreaseBoosterTest : public ::testing::TestWithParam<DecreaseCase> {
protected:
    MatchTestScene m;
};

// The booster puts 50 in place of the real mass, and the food must be strictly lighter: a 500
// eater refuses 60 and even 50, while a 10 eater takes 49.
TEST_P(DecreaseBoosterTest, EatsAsIfItsMassWere50) {
    const DecreaseCase c = GetParam();
    TestEater& eater = m.SpawnEater({0, 0, 0}, c.eaterMass, 2.0f);
    eater.isIgnoreScale = true;
    engine::Ref<FoodObject> food = &m.PlaceFood({0, 0, 0}, 0.5f, c.foodMass, 1);
    m.Tick(3);
    EXPECT_EQ(!food, c.fits);
    EXPECT_EQ(eater.EffectiveMass(), 50.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecreaseBoosterTest,
                         ::testing::Values(DecreaseCase{500, 60, false}, DecreaseCase{10, 40, true},
                                           DecreaseCase{500, 50, false}, DecreaseCase{10, 49, true}));

struct CapCase {
    GameMode mode;
    bool eatsBot;
    std::int32_t startMass;
    std::int32_t foodNutrition;
};

class GrowthCapTest : public ::testing::TestWithParam<CapCase> {
protected:
    MatchTestScene m;
};

TEST_P(GrowthCapTest, TimedModesCapAtLimitMassAndBotsGivePigNutrition) {
    const CapCase c = GetParam();
    StaticData::SetCurrentGameMode(c.mode);
    // Both branches are cast to the common base because the conditional operator needs one type;
    // the limit and the pig nutrition are then read the same way for either mode.
    const SpecialModeConfig& config = c.mode == GameMode::BattleRoyale
                                          ? static_cast<const SpecialModeConfig&>(*StaticData::BattleRoyale())
                                          : static_cast<const SpecialModeConfig&>(*StaticData::TimeMode());
    TestEater& eater = m.SpawnEater({0, 0, 0}, c.startMass, 3.0f);
    if (c.eatsBot) {
        TestEater& bot = m.SpawnEater({0, 0, 0}, 5, 0.5f, nullptr, false);
        bot.isBot = true;
        bot.nutrition = c.foodNutrition;
        // Starts the bite directly, because a fresh eater is protected for its first 3 seconds,
        // far longer than the three frames run here.
        eater.StartEating(&bot);
    } else {
        m.PlaceFood({0, 0, 0}, 0.5f, 1, c.foodNutrition);
    }
    m.Tick(3);
    ASSERT_EQ(eater.consumed, 1);
    // A bot is worth the config's pigNutrition whatever its own value, so the 999 in the table
    // must not show up. For food, 2995 + 50 = 3045 is the sum before the limit is applied.
    const std::int32_t gain = c.eatsBot ? config.pigNutrition : c.foodNutrition;
    EXPECT_EQ(eater.mass, std::min(c.startMass + gain, config.limitMass));
    EXPECT_EQ(eater.nutrition, std::min(c.startMass + gain, config.limitMass));
}

INSTANTIATE_TEST_SUITE_P(Cases, GrowthCapTest,
                         ::testing::Values(CapCase{GameMode::BattleRoyale, false, 100, 7},
                                           CapCase{GameMode::BattleRoyale, false, 2995, 50},
                                           CapCase{GameMode::BattleRoyale, true, 100, 999},
                                           CapCase{GameMode::TimeMode, false, 2490, 40},
                                           CapCase{GameMode::TimeMode, true, 100, 999}));

// An eater whose mouth closes over a crowd swallows it over several frames, never more than its
// share in one, and in the order it would have eaten it at once.
TEST_F(EatingTest, ACrowdInTheMouthIsSwallowedAFramesShareAtATime) {
    TestEater& eater = m.SpawnEater({0, 0, 0}, 1000, 12.0f);
    constexpr int kCrowd = 40;
    // Eight columns by five rows, centred on the eater: i = 13 falls in column 5 and row 1, at x =
    // 1.5 and z = -1. With mass 1 against 1000, the mass rule holds back none of them.
    for (int i = 0; i < kCrowd; ++i)
        m.PlaceFood({static_cast<float>(i % 8) - 3.5f, 0.0f, static_cast<float>(i / 8) - 2.0f}, 0.3f, 1, 1);
    int frames = 0;
    while (eater.consumed < kCrowd && frames < 60) {
        const int before = eater.consumed;
        m.Tick(1);
        ++frames;
        EXPECT_LE(eater.consumed - before, FoodConsumer::MAX_BITES_PER_FRAME) << "frame " << frames;
    }
    EXPECT_EQ(eater.consumed, kCrowd);
    EXPECT_EQ(eater.mass, 1000 + kCrowd);
    // Division rounded up: with a share of 6, for example, 40 foods would need at least (40 + 5) /
    // 6 = 7 frames.
    EXPECT_GE(frames, (kCrowd + FoodConsumer::MAX_BITES_PER_FRAME - 1) / FoodConsumer::MAX_BITES_PER_FRAME);
}

TEST_F(EatingTest, ClassicGrowsWithoutLimit) {
    TestEater& eater = m.SpawnEater({0, 0, 0}, 100000, 3.0f);
    m.PlaceFood({0, 0, 0}, 0.5f, 1, 5000);
    m.Tick(3);
    EXPECT_EQ(eater.mass, 105000);
}

TEST_F(EatingTest, ContactsWithoutTheFoodTagOrMarkerAreIgnored) {
    TestEater& eater = m.SpawnEater({0, 0, 0}, 20, 2.0f);
    FoodObject& food = m.PlaceFood({0, 0, 0}, 0.5f, 1, 1);
    food.foodCollider->gameObject().tag = "Untagged";
    m.Tick(3);
    EXPECT_TRUE(eater.nowEatingFood.empty());
}

TEST_F(EatingTest, TheEatenFoodIsReportedAndForgottenByEveryEater) {
    engine::GameObject& spawnerObject = m.scene.CreateGameObject("FoodSpawner");
    FoodSpawner& spawner = spawnerObject.AddComponent<FoodSpawner>();
    // Equal masses keep the two eaters from eating each other, and the food lies midway between
    // them. Which one wins is left open, so the sum is checked; the loser must drop the food from
    // its list too.
    TestEater& first = m.SpawnEater({0, 0, 0}, 20, 2.0f);
    TestEater& second = m.SpawnEater({0.2f, 0, 0}, 20, 2.0f);
    m.PlaceFood({0.1f, 0, 0}, 0.5f, 1, 1);
    m.Tick(3);
    EXPECT_EQ(first.consumed + second.consumed, 1) << "one eater per food";
    EXPECT_EQ(spawner.eatenCount(), 1);
    EXPECT_TRUE(first.nowEatingFood.empty());
    EXPECT_TRUE(second.nowEatingFood.empty());
}

}  // namespace

namespace {

TEST(FoodObjectWorldTest, InitializeRegistersWithTheWorldWrapper) {
    MatchTestScene m;
    WorldTwister& twister = m.scene.CreateGameObject("WorldTwister").AddComponent<WorldTwister>();
    FoodObject& food = m.PlaceFood({3, 0, 0}, 0.5f, 1, 1);
    EXPECT_EQ(twister.twisterCount(), 1u);
    EXPECT_EQ(food.m_marker->MarkingFood.Get(), &food);
    EXPECT_EQ(food.gameObject().tag, "Food");
}

// The ground is carried tile by tile, by the corners the tiles stand on, while a walker is carried
// by where it stands: past the far edge of the field it can be sent into a strip no tile covers.
TEST(FoodObjectWorldTest, AWalkerCarriedPastHalfAPeriodIsMovedOnceAndStays) {
    MatchTestScene m;
    WorldTwister& twister = m.scene.CreateGameObject("WorldTwister").AddComponent<WorldTwister>();
    engine::NavMeshSettings settings;
    settings.tileSize = {10.0f, 10.0f};
    m.scene.Service<engine::NavMeshWorld>().Configure(settings);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            engine::GameObject& tile = m.scene.CreateGameObject("Tile");
            tile.transform().SetPosition({10.0f * column, 0.0f, 10.0f * row});
            auto& surface = tile.AddComponent<engine::NavMeshSurfaceTile>();
            surface.SetCenter({5.0f, 0.0f, 5.0f});
            surface.SetSize({10.0f, 10.0f});
            twister.RegisterTwister(tile.transform());
        }
    engine::Transform& player = m.scene.CreateGameObject("Player").transform();
    player.SetPosition({22.0f, 0.0f, 15.0f});
    // With a period of 40 and the player at x = 22, objects belong within 20 on either side. The
    // four tile corners at x = 0 lie below 2 and move to 40, while the rows from z = 0 to 30 stay
    // within -5 to 35, which makes four shifts in all.
    twister.Initialize(&player, {40.0f, 1.0f, 40.0f}, {});
    twister.SetTwisting(true);
    m.Tick();
    // The column at x = 0 went ahead to x = 40: the ground covers [10, 50), objects are kept
    // within (2, 42).
    ASSERT_EQ(twister.objectShiftCount(), 4);

    engine::GameObject& go = m.scene.CreateGameObject("Walker");
    // 43 is just past the upper limit, so the wrapper sends the walker to 43 - 40 = 3, where no
    // tile lies, and it must end on the ground's edge at x = 10. That spot is inside the kept
    // range, so it is not carried again.
    go.transform().SetPosition({43.0f, 0.0f, 15.0f});
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(Vector3(1.0f));
    auto& agent = go.AddComponent<engine::NavMeshAgent>();
    agent.SetIsStopped(true);  // only the wrapper moves it
    FoodObject& food = go.AddComponent<FoodObject>();
    food.foodCollider = &box;
    food.navAgent = &agent;
    food.Initialize();
    ASSERT_TRUE(agent.isOnNavMesh());

    m.Tick(30);
    EXPECT_EQ(twister.objectShiftCount(), 5) << "carried once, not every frame";
    const Vector3 at = go.transform().position();
    EXPECT_GT(at.x, 2.0f);
    EXPECT_LT(at.x, 42.0f);
    EXPECT_NEAR(at.x, 10.0f, 1e-2f) << "on the nearest ground to x = 3";
    EXPECT_NEAR(at.z, 15.0f, 1e-2f);
    EXPECT_TRUE(agent.isOnNavMesh());
    // The agent's own position has to follow the move too, or it would disagree with the transform
    // about where the walker stands.
    EXPECT_NEAR(agent.nextPosition().x, at.x, 1e-3f);
}

}  // namespace
