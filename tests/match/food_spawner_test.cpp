// The match loader: biome choice, starting places, the food mix, replacements and a whole
// Classic match loaded from the game scene.
#include "bots/bot_food.h"
#include "config/config_battle_royale.h"
#include "config/config_food.h"
#include "config/config_levels.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface_tile.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "game_scene_fixture.h"
#include "match/food_object.h"
#include "match/match_hooks.h"
#include "movement/player_camera.h"
#include "world/ground_aligner.h"
#include "world/world_twister.h"

#include <algorithm>
#include <cmath>
#include <set>

using engine::Vector3;

namespace {

class BiomChoiceTest : public ::testing::Test {
protected:
    BiomChoiceTest() {
        engine::Random::InitState(99);
        m_scene.MakeActive();
        spawner = &m_scene.CreateGameObject("Spawner").AddComponent<FoodSpawner>();
    }
    engine::Scene m_scene;
    FoodSpawner* spawner = nullptr;
};

TEST_F(BiomChoiceTest, TheFirstSixClassicLevelsTourTheBiomesInOrder) {
    const Biom expected[] = {Biom::Farm, Biom::Park, Biom::City, Biom::Xmas, Biom::Beach, Biom::Suburban};
    for (int level = 0; level < 6; ++level) {
        EXPECT_EQ(spawner->DefineBiom(GameMode::Classic, level), expected[level]) << "level " << level;
        EXPECT_EQ(spawner->CurrentBiom(), expected[level]);
    }
    EXPECT_TRUE(spawner->mapIdsClassicMode.empty()) << "the fixed tour records nothing";
}

TEST_F(BiomChoiceTest, LaterLevelsAndOtherModesDrawWithoutRepeatsUntilAllSixWerePlayed) {
    struct Case {
        GameMode mode;
        int level;
    };
    for (const Case c : {Case{GameMode::Classic, 6}, Case{GameMode::Classic, 40}, Case{GameMode::BattleRoyale, 0},
                         Case{GameMode::TimeMode, 3}}) {
        spawner->mapIdsClassicMode.clear();
        std::set<Biom> seen;
        for (int i = 0; i < 6; ++i) seen.insert(spawner->DefineBiom(c.mode, c.level));
        EXPECT_EQ(seen.size(), 6u) << "mode " << static_cast<int>(c.mode);
        // The seventh match starts a new round.
        const Biom next = spawner->DefineBiom(c.mode, c.level);
        EXPECT_NE(next, Biom::Undefined);
    }
    EXPECT_EQ(spawner->mapIdsBrMode.size(), 1u);
    EXPECT_EQ(spawner->mapIdsTimeMode.size(), 1u);
}

TEST(BattleRoyaleSlotsTest, ThreeRowsAndFiveBotsLeaveTheCentreToThePlayer) {
    const Vector3 c{100.0f, 0.0f, 100.0f};
    const auto slots = FoodSpawner::BattleRoyaleSlots(c, 5, 3, 7.0f, 5.0f);
    // Row 0 columns 1 and 2, then row 1 columns 0, 1 and 2 (odd rows go the other way on x).
    const std::vector<Vector3> expected = {c + Vector3(0, 0, -5), c + Vector3(0, 0, 5), c - Vector3(7, 0, 0),
                                           c - Vector3(7, 0, -5), c - Vector3(7, 0, 5)};
    ASSERT_EQ(slots.size(), expected.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i], expected[i]) << "bot " << i;
        EXPECT_NE(slots[i], c);
    }
}

TEST(EllipseSlotsTest, BotsStandOnTheEllipseAroundThePlayerInsideTheField) {
    const Vector3 c{100.0f, 0.0f, 50.0f};
    const auto fraction = FoodSpawner::EllipseSlots(c, 4, 100.0f, 50.0f, 0.3f);
    EXPECT_NEAR(fraction[0].x, 130.0f, 1e-3f);
    EXPECT_NEAR(fraction[1].z, 65.0f, 1e-3f);
    // A circle given in world units never leaves the field.
    for (const Vector3& p : FoodSpawner::EllipseSlots(c, 8, 100.0f, 50.0f, 35.0f)) {
        EXPECT_LE(std::abs(p.x - c.x), 35.0f + 1e-3f);
        EXPECT_LE(std::abs(p.z - c.z), 49.0f);
    }
}

TEST(FoodChoiceTest, TheLiveMixFollowsTheSpawnFactors) {
    struct Case {
        std::vector<float> factors;
        std::vector<std::int32_t> live;
        std::size_t expected;
    };
    const Case cases[] = {
        {{1, 3}, {10, 10}, 1},      // the second unit is short of its share
        {{1, 3}, {0, 10}, 0},       // a unit with none alive comes at once
        {{0, 3}, {0, 10}, 1},       // ...unless its factor is zero
        {{1, 1}, {5, 5}, 0},        // ties go to the earlier unit
        {{0, 0}, {0, 0}, 0},        // nothing qualifies
        {{2, 1, 1}, {2, 5, 1}, 0},  // surpluses -2.25, 2.75, -0.5
    };
    for (const Case& c : cases) {
        float sum = 0.0f;
        for (float f : c.factors) sum += f;
        EXPECT_EQ(FoodSpawner::ChooseFoodUnit(c.factors, sum, c.live), c.expected);
    }
}

TEST(SpawnStepTest, AnUnknownLoadingStepIsRejected) {
    engine::Scene scene;
    scene.MakeActive();
    FoodSpawner& spawner = scene.CreateGameObject("Spawner").AddComponent<FoodSpawner>();
    EXPECT_THROW(spawner.DoLoadingStep(5), std::out_of_range);
    EXPECT_THROW(spawner.DoLoadingStep(-1), std::out_of_range);
}

// ---- whole matches from the game scene --------------------------------------------------------

class LoadedMatchTest : public ::testing::Test {
protected:
    void Load(GameMode mode, int level) {
        engine::LogCapture capture;
        g.session.LoadMatch(mode, level);
    }
    std::vector<FoodObject*> LiveFood() { return g.scene.FindObjectsOfType<FoodObject>(); }
    GameScene g;
};

TEST_F(LoadedMatchTest, AClassicLevelZeroMatchLoadsThroughTheFiveSteps) {
    Load(GameMode::Classic, 0);
    FoodSpawner& spawner = g.spawner();
    EXPECT_EQ(spawner.CurrentBiom(), Biom::Farm);
    ASSERT_TRUE(spawner.currentGround);
    const Vector3 size = spawner.currentGround->size;

    PlayerFood* pig = spawner.playerFood().Get();
    ASSERT_NE(pig, nullptr);
    const Vector3 body = pig->scalingObject->position();
    EXPECT_NEAR(body.x, size.x / 2, 1e-3f);
    EXPECT_NEAR(body.z, size.z / 2, 1e-3f);
    ASSERT_NE(PlayerCamera::Instance(), nullptr);
    EXPECT_EQ(PlayerCamera::Instance()->rig.Get(), &pig->scalingObject->transform());

    EXPECT_EQ(spawner.TotalBotFoods(), StaticData::Levels()->CurrentInfo().botsAmount);
    EXPECT_EQ(static_cast<int>(spawner.bots().size()), spawner.TotalBotFoods());
    for (const auto& bot : spawner.bots()) EXPECT_NE(dynamic_cast<BotFood*>(bot.Get()), nullptr);

    // Every unit placed or counted as failed; the pens and beds bring extra objects of their unit.
    const int live = static_cast<int>(LiveFood().size());
    EXPECT_EQ(live, spawner.placedInitially());
    int counted = 0;
    for (std::int32_t n : spawner.totalFoodObjects) counted += n;
    EXPECT_EQ(counted, live);
    const int requested = StaticData::Food()->totalFoodAmount + 6;  // six boosters in Classic
    EXPECT_GE(live + spawner.failedPlacements(), requested);
    EXPECT_LE(spawner.failedPlacements(), requested / 10) << "placement should rarely fail";

    // Nothing in view: the camera stands at its match view around the pig.
    EXPECT_EQ(spawner.placedVisible(), 0);
    const PlayerCamera* camera = PlayerCamera::Instance();
    for (FoodObject* food : LiveFood())
        EXPECT_FALSE(camera->CanSeeBounds(food->foodCollider->bounds())) << food->gameObject().name;
    EXPECT_EQ(StaticData::isLevelCompleted, true) << "play starts only with StartMatch";
}

TEST_F(LoadedMatchTest, EatenFoodIsReplacedOneForOneAndABoosterByABooster) {
    Load(GameMode::Classic, 0);
    g.session.StartMatch();
    FoodSpawner& spawner = g.spawner();
    auto boosters = [&] {
        int n = 0;
        for (FoodObject* f : LiveFood()) n += f->isBooster ? 1 : 0;
        return n;
    };
    const int liveBefore = static_cast<int>(LiveFood().size());
    const int boostersBefore = boosters();
    ASSERT_GT(boostersBefore, 0);
    FoodObject* booster = nullptr;
    FoodObject* plain = nullptr;
    for (FoodObject* f : LiveFood()) {
        if (f->isBooster && !booster) booster = f;
        if (!f->isBooster && !f->navAgent && !plain) plain = f;
    }
    ASSERT_TRUE(booster && plain);
    booster->BeConsumed();
    plain->BeConsumed();
    g.Tick();
    EXPECT_EQ(boosters(), boostersBefore);
    const int extra = static_cast<int>(LiveFood().size()) - liveBefore;
    EXPECT_GE(extra, 0) << "a pen or a bed may come as the replacement";
    EXPECT_EQ(spawner.placedVisible(), 0);
}

// A big pig's view can cover every spot a replacement tries: the replacement waits and is placed
// once the view has moved on, instead of being lost (the live count fell by a tenth in the city).
TEST_F(LoadedMatchTest, AReplacementThatFindsNoPlaceOutOfViewWaitsInsteadOfBeingLost) {
    Load(GameMode::Classic, 0);
    g.session.StartMatch();
    FoodSpawner& spawner = g.spawner();
    const int liveBefore = static_cast<int>(LiveFood().size());
    FoodObject* plain = nullptr;
    for (FoodObject* f : LiveFood())
        if (!f->isBooster && !f->navAgent && !plain) plain = f;
    ASSERT_TRUE(plain);
    const auto ownView = MatchHooks::cameraCanSee;
    MatchHooks::cameraCanSee = [](const engine::Bounds&) { return true; };
    const int failedBefore = spawner.failedPlacements();
    plain->BeConsumed();
    g.Tick(10);
    EXPECT_EQ(static_cast<int>(LiveFood().size()), liveBefore - 1);
    EXPECT_EQ(spawner.pendingReplacements(), 1u) << "kept, to be tried again";
    // A try in vain costs a few food units' attempts, not every unit's: the frame stays cheap.
    EXPECT_GE(spawner.failedPlacements() - failedBefore, 1);
    EXPECT_LE(spawner.failedPlacements() - failedBefore, FoodSpawner::MAX_UNITS_TRIED_PER_PLACEMENT);

    MatchHooks::cameraCanSee = ownView;
    g.Tick(30);
    EXPECT_EQ(spawner.pendingReplacements(), 0u);
    EXPECT_GE(static_cast<int>(LiveFood().size()), liveBefore) << "a pen or a bed may come as the replacement";
    EXPECT_EQ(spawner.placedVisible(), 0);
}

// A crowd eaten in one frame is replaced over the next frames, a frame's share at a time, and in
// the end one for one.
TEST_F(LoadedMatchTest, ACrowdEatenAtOnceIsReplacedOverSeveralFrames) {
    Load(GameMode::Classic, 0);
    g.session.StartMatch();
    FoodSpawner& spawner = g.spawner();
    std::vector<FoodObject*> crowd;
    for (FoodObject* f : LiveFood())
        if (!f->isBooster && !f->navAgent && crowd.size() < 30) crowd.push_back(f);
    ASSERT_EQ(crowd.size(), 30u);
    engine::LogCapture capture;  // walkers wander off the mesh while the frames run
    const int eatenBefore = spawner.eatenCount();
    for (FoodObject* f : crowd) f->BeConsumed();
    const std::size_t waiting = 30 - FoodSpawner::MAX_REPLACEMENTS_PER_FRAME;
    EXPECT_EQ(spawner.pendingReplacements(), waiting);
    std::size_t frames = 0;
    while (spawner.pendingReplacements() > 0 && frames < 30) {
        const std::size_t before = spawner.pendingReplacements();
        g.Tick();
        ++frames;
        EXPECT_EQ(before - spawner.pendingReplacements(),
                  std::min<std::size_t>(before, FoodSpawner::MAX_REPLACEMENTS_PER_FRAME));
    }
    EXPECT_EQ(frames, (waiting + FoodSpawner::MAX_REPLACEMENTS_PER_FRAME - 1) / FoodSpawner::MAX_REPLACEMENTS_PER_FRAME);
    EXPECT_EQ(spawner.eatenCount() - eatenBefore, 30);
    EXPECT_EQ(spawner.placedVisible(), 0);
}

// Eating fence segments must not build a new pen each time: the live count stays within one pen
// of where it started, however many segments are eaten.
TEST_F(LoadedMatchTest, EatingFenceSegmentsKeepsTheLiveFoodCount) {
    Load(GameMode::Classic, 0);  // the farm: pens and garden beds
    g.session.StartMatch();
    FoodSpawner& spawner = g.spawner();
    const int liveBefore = static_cast<int>(LiveFood().size());
    // The largest pen or bed a replacement can bring beyond the one eaten.
    const ConfigFood& food = *StaticData::Food();
    const int pen = 2 * (food.fenceSizeX.max + food.fenceSizeZ.max);
    const int bed = food.gardenSizeX.max * food.gardenSizeZ.max;
    const int slack = std::max(pen, bed) - 1;
    engine::LogCapture capture;  // walkers wander off the mesh while the frames run
    int fencesEaten = 0;
    for (int round = 0; round < 40; ++round) {
        FoodObject* fence = nullptr;
        for (FoodObject* f : LiveFood())
            if (f->specialType == SpawnSpecial::Type::Fence && !f->IsBeingConsumed) fence = f;
        if (!fence) break;
        fence->BeConsumed();
        ++fencesEaten;
        g.Tick();
        const int live = static_cast<int>(LiveFood().size());
        EXPECT_LE(live, liveBefore + slack) << "after " << fencesEaten << " fence segments";
        EXPECT_GE(live, liveBefore - 1) << "after " << fencesEaten << " fence segments";
    }
    EXPECT_GE(fencesEaten, 20);
    int counted = 0;
    for (std::int32_t n : spawner.totalFoodObjects) counted += n;
    EXPECT_EQ(counted, static_cast<int>(LiveFood().size()));
}

TEST_F(LoadedMatchTest, EatenBotsAreReplacedInClassicButNotInBattleRoyale) {
    Load(GameMode::Classic, 0);
    g.session.StartMatch();
    const int count = g.spawner().TotalBotFoods();
    FoodConsumer* first = g.spawner().bots().front().Get();
    first->BeConsumed();
    EXPECT_EQ(g.spawner().TotalBotFoods(), count);
    EXPECT_EQ(static_cast<int>(g.spawner().bots().size()), count);
    g.session.ShutDown();
    g.Tick();
    EXPECT_TRUE(g.spawner().shutDownList().empty());
    EXPECT_TRUE(g.scene.FindObjectsOfType<FoodObject>().empty());
    EXPECT_TRUE(StaticData::isLevelCompleted);

    // The battle-royale configuration names the bot templates this scene uses.
    auto br = StaticData::BattleRoyale();
    ASSERT_TRUE(br);
    auto refTo = [](const char* path) {
        engine::PrefabRef ref;
        ref.path = path;
        return ref;
    };
    if (br->botActors.empty()) br->botActors.push_back(refTo("Prefabs/Bots/BotActor"));
    if (br->botAgents.empty()) br->botAgents.push_back(refTo("Prefabs/Bots/BotBody_Level0"));
    std::vector<int> enemies;
    engine::Subscription s = g.spawner().NoticeEnemiesAmount.Subscribe([&](int n) { enemies.push_back(n); });
    Load(GameMode::BattleRoyale, 0);
    g.session.StartMatch();
    const int brCount = g.spawner().TotalBotFoods();
    EXPECT_EQ(brCount, br->BotsAmount());
    ASSERT_EQ(enemies, std::vector<int>{brCount});
    g.spawner().bots().front()->BeConsumed();
    EXPECT_EQ(g.spawner().TotalBotFoods(), brCount - 1);
    EXPECT_EQ(enemies.back(), brCount - 1);
}

// With the whole field taken, a replacement bot waits for room instead of appearing where its
// template was made (the world's origin); once room is free it is placed there, out of view.
TEST_F(LoadedMatchTest, AReplacementBotThatFindsNoPlaceWaitsAndNeverAppearsAtTheOrigin) {
    Load(GameMode::Classic, 0);
    g.session.StartMatch();
    FoodSpawner& spawner = g.spawner();
    const int count = spawner.TotalBotFoods();
    const Vector3 size = spawner.currentGround->size;
    engine::GameObject& wall = g.scene.CreateGameObject("Everything taken");
    wall.transform().SetPosition({size.x / 2, 0.0f, size.z / 2});
    // A trigger: it only keeps spawns off, nothing is pushed out of it.
    engine::BoxCollider& box = wall.AddComponent<engine::BoxCollider>();
    box.SetSize({size.x * 3, 10.0f, size.z * 3});
    box.SetIsTrigger(true);
    wall.AddComponent<SpawnObstacle>().obstacleType = SpawnObstacle::ObstacleType::Object;
    auto nearOrigin = [&] {
        int n = 0;
        for (const auto& bot : spawner.bots()) {
            const Vector3 p = bot->scalingObject->position();
            n += std::hypot(p.x, p.z) < 1.0f ? 1 : 0;
        }
        return n;
    };
    ASSERT_EQ(nearOrigin(), 0);

    spawner.bots().front()->BeConsumed();
    EXPECT_EQ(nearOrigin(), 0);
    EXPECT_EQ(spawner.TotalBotFoods(), count - 1);
    EXPECT_EQ(spawner.pendingBots(), 1);
    g.Tick(60);
    EXPECT_EQ(spawner.TotalBotFoods(), count - 1) << "still no room";

    g.scene.DestroyImmediate(wall);
    for (int frames = 0; frames < 60 && spawner.pendingBots() > 0; ++frames) g.Tick();
    ASSERT_EQ(spawner.pendingBots(), 0);
    EXPECT_EQ(spawner.TotalBotFoods(), count);
    EXPECT_EQ(static_cast<int>(spawner.bots().size()), count);
    EXPECT_EQ(nearOrigin(), 0);
    EXPECT_EQ(spawner.placedVisible(), 0);
}

// A place free of obstacles may still be off the walkable ground (a pond, a lot): the bot's agent
// refuses to stand there and stays where the template made it, at the world's origin, and the
// body follows it there. Such a place is no place.
TEST_F(LoadedMatchTest, AReplacementBotIsPlacedOnlyWhereItsAgentCanStand) {
    Load(GameMode::Classic, 0);
    g.session.StartMatch();
    FoodSpawner& spawner = g.spawner();
    const int count = spawner.TotalBotFoods();
    std::vector<engine::NavMeshSurfaceTile*> ground = g.scene.FindObjectsOfType<engine::NavMeshSurfaceTile>();
    ASSERT_FALSE(ground.empty());
    for (auto* tile : ground) tile->SetEnabled(false);

    spawner.bots().front()->BeConsumed();
    EXPECT_EQ(spawner.TotalBotFoods(), count - 1) << "no walkable ground anywhere: the replacement waits";
    EXPECT_EQ(spawner.pendingBots(), 1);

    for (auto* tile : ground) tile->SetEnabled(true);
    for (int frames = 0; frames < 60 && spawner.pendingBots() > 0; ++frames) g.Tick();
    ASSERT_EQ(spawner.pendingBots(), 0);
    EXPECT_EQ(spawner.TotalBotFoods(), count);
    for (const auto& bot : spawner.bots()) {
        const Vector3 body = bot->scalingObject->position();
        EXPECT_GT(std::hypot(body.x, body.z), 1.0f) << "not at the origin";
        const auto* agent = bot->scalingObject->gameObject().GetComponent<engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_TRUE(agent->isOnNavMesh());
        const Vector3 standing = agent->nextPosition();
        EXPECT_LT(std::hypot(standing.x - body.x, standing.z - body.z), 0.5f) << "body and agent stand together";
    }
}

TEST_F(LoadedMatchTest, TheStepsCanRunOnePerFrame) {
    g.session.BeginLoading(GameMode::Classic, 1);
    int frames = 0;
    {
        engine::LogCapture capture;
        while (!g.session.StepLoading()) {
            g.Tick();
            ++frames;
        }
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(g.spawner().CurrentBiom(), Biom::Park);
    g.session.StartMatch();
    EXPECT_FALSE(StaticData::isLevelCompleted);
    EXPECT_TRUE(PlayerCamera::Instance()->IsFollowMode());
    g.Tick(30);
    EXPECT_EQ(g.session.End(), MatchEnd::Running);
}

}  // namespace

TEST_F(LoadedMatchTest, EveryBiomePlacesEveryFoodOfItsList) {
    // Classic levels 0 to 5 play the six biomes in order.
    for (int level = 0; level < 6; ++level) {
        Load(GameMode::Classic, level);
        FoodSpawner& spawner = g.spawner();
        SCOPED_TRACE(static_cast<int>(spawner.CurrentBiom()));
        const auto& units = StaticData::Food()->GetLevelUnits(spawner.CurrentBiom());
        ASSERT_EQ(spawner.totalFoodObjects.size(), units.size());
        for (std::size_t i = 1; i < units.size(); ++i)  // unit 0 also counts the boosters
            EXPECT_GT(spawner.totalFoodObjects[i], 0) << units[i].prefab.path << " was never placed";
        int live = 0;
        for (std::int32_t n : spawner.totalFoodObjects) live += n;
        EXPECT_GE(live, StaticData::Food()->totalFoodAmount) << "one unit that finds no place must not starve the rest";
        g.session.ShutDown();
    }
}
