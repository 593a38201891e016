/*
 * Exercises the wrapping of objects and of the world around a moving centre, on a field that
 * repeats every `size` units in x and z. The fixture builds a world, a twister and a player, Init
 * hands them to the twister and switches it on, and Object registers things to be wrapped. Tests
 * either call UpdateTwisters for a single object pass or Step for a whole frame, where the world
 * shift and the activity flags also count. Init has to come before both.
 */
#include "world/world_twister.h"

#include "engine/scene/game_object.h"
#include "world/inav_mesh_twistable.h"
#include "world_test_support.h"

namespace {

// Keeps the warps in call order, with the new position first and the old one second, as
// WarpByTwister receives them.
struct RecordingTwistable final : engine::Behaviour, INavMeshTwistable {
    std::vector<std::pair<engine::Vector3, engine::Vector3>> warps;
    void WarpByTwister(const engine::Vector3& position, const engine::Vector3& oldPosition) override {
        warps.emplace_back(position, oldPosition);
    }
};

class WorldTwisterTest : public WorldTest {
protected:
    WorldTwisterTest() {
        engine::GameObject& world = scene.CreateGameObject("World");
        twister = &scene.CreateGameObject("WorldTwister").AddComponent<WorldTwister>();
        twister->world = &world.transform();
        // A child of the world, so a shift of the world carries the player along: at x 151 a shift
        // of -100 leaves it at 51.
        player = &scene.CreateGameObject("Player", &world.transform()).transform();
    }
    void Init(float size) {
        // The callback supplies the agents to warp. An empty list is enough here, since only the
        // number of calls is checked.
        twister->Initialize(player, {size, 1.0f, size}, [this] {
            ++agentWarps;
            return std::vector<engine::NavMeshAgent*>{};
        });
        twister->SetTwisting(true);
    }
    engine::Transform& Object(engine::Vector3 at) {
        engine::Transform& t = scene.CreateGameObject("Object").transform();
        t.SetPosition(at);
        twister->RegisterTwister(t);
        return t;
    }

    WorldTwister* twister = nullptr;
    engine::Transform* player = nullptr;
    int agentWarps = 0;
};

TEST_F(WorldTwisterTest, ObjectsComeWithinHalfAPeriodByWholePeriods) {
    struct Case {
        float size, x, expected;
    };
    const Case cases[] = {
        {100.0f, 60.0f, -40.0f},                           // past the half: one period back
        {100.0f, 40.0f, 40.0f},                            // inside: stays
        {100.0f, -60.0f, 40.0f}, {101.4f, 50.5f, -50.9f},  // 50.5 and 50.7 are both truncated to 50
        {101.4f, 49.9f, 49.9f},
    };
    for (const Case& c : cases) {
        Init(c.size);
        engine::Transform& t = Object({c.x, 0.0f, 0.0f});
        twister->UpdateTwisters();
        EXPECT_NEAR(t.position().x, c.expected, 1e-3f) << "size " << c.size << " x " << c.x;
        scene.DestroyImmediate(t.gameObject());
        // Lets the twister drop the destroyed object before the next case registers its own.
        twister->UpdateTwisters();
    }
}

TEST_F(WorldTwisterTest, AnObjectOnTheEdgeOfTheFieldIsMovedAtMostOnce) {
    struct Case {
        float size, x, settled;
        int moves;
    };
    const Case cases[] = {
        {100.0f, -50.0f, -50.0f, 0},  // exactly half a period behind: stays
        {100.0f, 50.0f, -50.0f, 1},   // exactly half ahead: once, to behind
        {101.4f, 50.5f, -50.9f, 1},   // between the truncated and the true half
        {101.4f, -50.9f, -50.9f, 0},
        {100.0f, -100.0f, 0.0f, 1},  // a whole period behind
    };
    for (const Case& c : cases) {
        Init(c.size);
        engine::Transform& t = Object({c.x, 0.0f, 0.0f});
        // The twister is shared by all cases, so the moves are counted as a difference.
        const int before = twister->objectShiftCount();
        // An object bouncing between -50 and 50 would be back at its start after four passes; the
        // position alone would pass, but the count would be 4.
        for (int pass = 0; pass < 4; ++pass) twister->UpdateTwisters();
        EXPECT_NEAR(t.position().x, c.settled, 1e-3f) << "size " << c.size << " x " << c.x;
        EXPECT_EQ(twister->objectShiftCount() - before, c.moves) << "size " << c.size << " x " << c.x;
        scene.DestroyImmediate(t.gameObject());
        twister->UpdateTwisters();
    }
}

TEST_F(WorldTwisterTest, FarObjectsNeedSeveralFramesAndTwistablesFollow) {
    Init(100.0f);
    engine::GameObject& go = scene.CreateGameObject("Walker");
    RecordingTwistable& walker = go.AddComponent<RecordingTwistable>();
    go.transform().SetPosition({125.0f, 0.0f, -130.0f});
    twister->RegisterTwister(go.transform(), &walker);
    // The first pass moves two periods on each axis and overshoots: 125 - 200 = -75 and -130 + 200
    // = 70. The next one corrects by one period, to 25 and -30.
    twister->UpdateTwisters();
    EXPECT_EQ(go.transform().position(), engine::Vector3(-75.0f, 0.0f, 70.0f));
    twister->UpdateTwisters();
    EXPECT_EQ(go.transform().position(), engine::Vector3(25.0f, 0.0f, -30.0f));
    ASSERT_EQ(walker.warps.size(), 2u);
    EXPECT_EQ(walker.warps[0].first, engine::Vector3(-75.0f, 0.0f, 70.0f));
    EXPECT_EQ(walker.warps[0].second, engine::Vector3(125.0f, 0.0f, -130.0f));
}

TEST_F(WorldTwisterTest, PlayerPastOneAndAHalfPeriodsShiftsTheWorldAndWarpsAgents) {
    Init(100.0f);
    player->SetPosition({151.0f, 0.0f, 20.0f});
    Step();
    EXPECT_EQ(twister->world->position(), engine::Vector3(-100.0f, 0.0f, 0.0f));
    EXPECT_EQ(player->position(), engine::Vector3(51.0f, 0.0f, 20.0f));
    EXPECT_EQ(agentWarps, 1);
    // At x 51 the player causes no second shift, so the count stays at 1.
    Step();
    EXPECT_EQ(agentWarps, 1);
    // On the negative side -51 is already enough. The z shift of +100 adds to the x shift of -100
    // made before.
    player->SetPosition({0.0f, 0.0f, -51.0f});
    Step();
    EXPECT_EQ(twister->world->position(), engine::Vector3(-100.0f, 0.0f, 100.0f));
    EXPECT_EQ(agentWarps, 2);

    twister->ResetWorld();
    EXPECT_EQ(twister->world->position(), engine::Vec3::zero);
    EXPECT_EQ(twister->twisterCount(), 0u);
}

TEST_F(WorldTwisterTest, DestroyedObjectsAreDroppedAndADestroyedCentreIsRemembered) {
    Init(100.0f);
    engine::Transform& gone = Object({60.0f, 0.0f, 0.0f});
    engine::Transform& kept = Object({70.0f, 0.0f, 0.0f});
    scene.DestroyImmediate(gone.gameObject());
    // Measured from the origin, 70 would lie past the half of 50 and wrap to -30, so staying put
    // shows that the centre at 30 is still used.
    player->SetPosition({30.0f, 0.0f, 0.0f});
    EXPECT_EQ(twister->CenterPosition(), engine::Vector3(30.0f, 0.0f, 0.0f));
    scene.DestroyImmediate(player->gameObject());
    twister->UpdateTwisters();
    EXPECT_EQ(twister->twisterCount(), 1u);
    EXPECT_EQ(kept.position().x, 70.0f);  // 40 from the remembered centre
    EXPECT_EQ(twister->CenterPosition(), engine::Vector3(30.0f, 0.0f, 0.0f));
}

TEST_F(WorldTwisterTest, NothingMovesWhileInactiveOrWhileTheLevelIsCompleted) {
    Init(100.0f);
    engine::Transform& t = Object({60.0f, 0.0f, 0.0f});
    twister->SetTwisting(false);
    Step();
    EXPECT_EQ(t.position().x, 60.0f);
    // Twisting is on again before the level flag is set, so that flag alone holds the object in
    // the next frame.
    WorldTwister::Activate(true);
    StaticData::isLevelCompleted = true;
    Step();
    EXPECT_EQ(t.position().x, 60.0f);
    StaticData::isLevelCompleted = false;
    Step();
    EXPECT_EQ(t.position().x, -40.0f);
}

}  // namespace
