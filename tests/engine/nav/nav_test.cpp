/*
 * Drives navigation agents over square ground tiles and checks where their transforms end up. Each
 * test lays tiles and agents into the fixture's scene, gives an order such as a destination, a
 * warp or an offset, and then advances the scene's NavMeshWorld by fixed steps. Tiles are 10 units
 * wide, so the expected positions follow from the column and row numbers. Destinations, warps and
 * offsets are checked right after the call, while walking, carried agents and transforms written
 * from outside need at least one update.
 */
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface_tile.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// At this step 60 frames are one second, so an agent at the fixture's speed of 6 covers at most
// 0.1 units per frame.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kTile = 10.0f;

class NavTest : public ::testing::Test {
protected:
    // Resets the clock, which is reached through static calls, and makes this scene the active one
    // before the nav world is configured. The tile size set here has to match the size Tile gives
    // its surfaces.
    NavTest() {
        Time::Reset();
        scene.MakeActive();
        NavMeshSettings settings;
        settings.tileSize = {kTile, kTile};
        world().Configure(settings);
    }
    NavMeshWorld& world() { return scene.Service<NavMeshWorld>(); }

    // A ground tile with its origin at its low corner, like the generated grounds.
    GameObject& Tile(int column, int row, bool walkable = true) {
        GameObject& go = scene.CreateGameObject("Tile");
        // Column and row may be negative: column -3 covers x from -30 to -20.
        go.transform().SetPosition({kTile * column, 0.0f, kTile * row});
        auto& surface = go.AddComponent<NavMeshSurfaceTile>();
        // The object's origin is the low corner, so the surface centre is shifted by half a tile
        // to cover 0 to 10 in local space.
        surface.SetCenter({kTile / 2, 0.0f, kTile / 2});
        surface.SetSize({kTile, kTile});
        surface.SetWalkable(walkable);
        return go;
    }
    // Position is set before the agent component is added, because the agent looks for the mesh
    // around its object at that moment. The high acceleration keeps the time to reach full speed
    // short, about 0.15 seconds.
    NavMeshAgent& Agent(const Vector3& at) {
        GameObject& go = scene.CreateGameObject("Walker");
        go.transform().SetPosition(at);
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.SetSpeed(6.0f);
        agent.SetAcceleration(40.0f);
        return agent;
    }
    // Updates the nav world alone; no other part of the scene is stepped.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world().Update(kStep);
    }

    Scene scene;
};

TEST_F(NavTest, APathCrossesATileMovedByAWholePeriod) {
    Tile(0, 0);
    GameObject& bridge = Tile(-3, 0);  // belongs at column 1 of a 4-wide world
    Tile(2, 0);
    NavMeshAgent& agent = Agent({5, 0, 5});
    EXPECT_EQ(world().tileCount(), 3);

    // The request is accepted although column 1 is still empty: the target itself lies on a tile.
    // The agent then walks as far as the edge at x 10.
    ASSERT_TRUE(agent.SetDestination({25, 0, 5}));
    Run(240);
    EXPECT_LT(agent.transform().position().x, 10.5f);  // the gap stops it

    // Four tiles of 10 units bring the bridge from x -30 to x 10, which closes the gap between
    // columns 0 and 2.
    bridge.transform().Translate({4 * kTile, 0, 0}, Space::World);
    ASSERT_TRUE(agent.SetDestination({25, 0, 5}));
    // 240 frames are 4 seconds, enough for up to 24 units at speed 6; from the edge at 10 to the
    // target at 25 is 15.
    Run(240);
    EXPECT_NEAR(agent.transform().position().x, 25.0f, 0.3f);
    EXPECT_NEAR(agent.transform().position().z, 5.0f, 0.3f);
    EXPECT_FALSE(agent.isPathStale());
}

TEST_F(NavTest, AnAgentStandingOnAMovedTileMovesWithIt) {
    GameObject& tile = Tile(0, 0);
    Tile(4, 0);
    NavMeshAgent& agent = Agent({3, 0, 4});
    Run(1);
    // Two shifts without an update between them: the agent must be carried by the sum, 3 + 40 + 40
    // = 83, not just by the last one. After the first shift the tile lies exactly where column 4
    // does, which must not confuse the two.
    tile.transform().Translate({4 * kTile, 0, 0}, Space::World);
    tile.transform().Translate({4 * kTile, 0, 0}, Space::World);
    Run(1);
    EXPECT_NEAR(agent.transform().position().x, 83.0f, 1e-3f);
    EXPECT_NEAR(agent.transform().position().z, 4.0f, 1e-3f);
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavTest, WarpPutsTheAgentOnTheMeshOrRefuses) {
    Tile(0, 0);
    Tile(1, 0, false);
    NavMeshAgent& agent = Agent({5, 0, 5});
    // The half unit of height is within reach, and the agent is set down on the ground at y 0.
    EXPECT_TRUE(agent.Warp({2, 0.5f, 8}));
    EXPECT_NEAR(agent.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 1e-3f);

    LogCapture capture;
    EXPECT_FALSE(agent.Warp({15, 0, 5}));  // over water, 5 from the shore
    EXPECT_TRUE(capture.Contains("no navigation mesh near"));
    // A refused warp leaves the agent where the last accepted one put it.
    EXPECT_NEAR(agent.transform().position().x, 2.0f, 1e-3f);
}

// Two cells are 20 units here. Warp refuses a point 4 units off the mesh, while WarpNearest takes
// it and puts the agent on the closest edge.
TEST_F(NavTest, WarpNearestTakesTheNearestGroundWithinTwoCells) {
    Tile(0, 0);
    Tile(1, 0, false);
    Tile(2, 0);
    NavMeshAgent& agent = Agent({25, 0, 5});
    LogCapture capture;
    EXPECT_FALSE(agent.Warp({-4, 0, 5}));  // a strip no tile covers
    EXPECT_NEAR(agent.transform().position().x, 25.0f, 1e-3f);
    ASSERT_TRUE(agent.WarpNearest({-4, 0, 5}));
    EXPECT_NEAR(agent.transform().position().x, 0.0f, 1e-2f);
    EXPECT_NEAR(agent.transform().position().z, 5.0f, 1e-2f);
    // Some updates afterwards show that the position holds and was not just written to the
    // transform.
    Run(30);
    EXPECT_NEAR(agent.transform().position().x, 0.0f, 1e-2f) << "the crowd keeps it there";
    EXPECT_TRUE(agent.isOnNavMesh());

    // The shore of column 0 is at x 10, nearer than column 2, which starts at 20.
    EXPECT_TRUE(agent.WarpNearest({13, 0, 5}));  // over water, 3 from the shore
    EXPECT_NEAR(agent.transform().position().x, 10.0f, 1e-2f);
    EXPECT_TRUE(agent.WarpNearest({5, 0, 5}));  // on the mesh: the point itself
    EXPECT_NEAR(agent.transform().position().x, 5.0f, 1e-3f);

    EXPECT_FALSE(agent.WarpNearest({-25, 0, 5}));  // 25 away, past two cells
    EXPECT_TRUE(capture.Contains("no navigation mesh near"));
    EXPECT_NEAR(agent.transform().position().x, 5.0f, 1e-3f);
}

TEST_F(NavTest, MoveByOffsetStopsAtTheWaterEdge) {
    Tile(0, 0);
    Tile(1, 0, false);
    Tile(0, 1);
    NavMeshAgent& agent = Agent({5, 0, 5});
    // Twenty steps of 1 would reach x 25; the walkable ground ends at 10, and the surplus is
    // dropped.
    for (int i = 0; i < 20; ++i) agent.Move({1, 0, 0});
    EXPECT_NEAR(agent.transform().position().x, 10.0f, 1e-2f);
    // From z 5 to 15 along the very edge, crossing the seam between the two rows at z 10.
    for (int i = 0; i < 10; ++i) agent.Move({0, 0, 1});  // over the seam to the next land tile
    EXPECT_NEAR(agent.transform().position().z, 15.0f, 1e-2f);
}

TEST_F(NavTest, SamplePositionFindsTheNearestPointWithinATrueDistance) {
    Tile(0, 0);
    Tile(1, 0, false);
    // No agent is made and no update runs here, so the tiles have to be brought into the mesh by
    // hand before the queries.
    world().SyncTiles();
    struct Case {
        Vector3 point;
        float maxDistance;
        bool hit;
        Vector3 position;
    };
    const std::vector<Case> cases = {
        {{4, 3, 4}, 5.0f, true, {4, 0, 4}},                                     // above the ground
        {{4, 3, 4}, 2.0f, false, {}},           {{15, 0, 5}, 3.0f, false, {}},  // over water
        {{15, 0, 5}, 6.0f, true, {10, 0, 5}},                                   // nearest shore point
        {{13, 0, 13}, 4.0f, false, {}},  // the corner is 4.24 away: inside the box, not the sphere
        {{13, 0, 13}, 4.5f, true, {10, 0, 10}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance), c.hit) << c.point.x << "," << c.point.z;
        EXPECT_EQ(hit.hit, c.hit);
        // Without a hit there is no position to compare; the flag on the result has already been
        // checked.
        if (!c.hit) continue;
        EXPECT_NEAR(glm::length(hit.position - c.position), 0.0f, 1e-2f);
        // The distance is measured from the point asked for, height included: from (4, 3, 4) down
        // to the ground it is 3.
        EXPECT_NEAR(hit.distance, glm::length(c.point - c.position), 1e-2f);
    }
}

TEST_F(NavTest, DestinationsAndAgentsOffTheMeshAreRefusedSafely) {
    Tile(0, 0);
    NavMeshAgent& agent = Agent({5, 0, 5});
    LogCapture capture;
    EXPECT_FALSE(agent.SetDestination({50, 0, 50}));
    EXPECT_TRUE(capture.Contains("off the navigation mesh"));
    // A refused destination is not stored, so the value is still the initial zero.
    EXPECT_EQ(agent.destination(), Vector3(0.0f));

    // The warning comes while the component is being added, so the capture has to exist before
    // this line.
    NavMeshAgent& lost = Agent({100, 0, 100});
    EXPECT_TRUE(capture.Contains("not close enough to the navigation mesh"));
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_FALSE(lost.SetDestination({5, 0, 5}));
    // Off the mesh, offsets and updates must leave the transform exactly as it was, without
    // producing NaN or infinite coordinates.
    lost.Move({1, 0, 0});
    Run(10);
    const Vector3 p = lost.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_EQ(p, Vector3(100, 0, 100));
}

TEST_F(NavTest, PathStateFollowsTheRequest) {
    Tile(0, 0);
    Tile(1, 0);
    NavMeshAgent& agent = Agent({2, 0, 5});
    ASSERT_TRUE(agent.SetDestination({18, 0, 5}));
    // The request only marks the path as pending; the next update computes it and sets the agent
    // moving.
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_NEAR(agent.destination().x, 18.0f, 1e-3f);
    Run(1);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(glm::length(agent.velocity()), 0.0f);

    agent.SetIsStopped(true);
    // The agent is given a second to come to rest, and only then is its position taken as the
    // reference for the next 30 frames.
    Run(60);
    const float stoppedAt = agent.transform().position().x;
    Run(30);
    EXPECT_NEAR(agent.transform().position().x, stoppedAt, 1e-3f);
    // The destination survives the stop: the agent goes on to x 18 without a new request.
    agent.SetIsStopped(false);
    Run(300);
    EXPECT_NEAR(agent.transform().position().x, 18.0f, 0.3f);
}

TEST_F(NavTest, ATransformMovedBySomeoneElseIsTakenOver) {
    Tile(0, 0);
    Tile(1, 0);
    NavMeshAgent& agent = Agent({2, 0, 5});
    Run(1);
    // Written straight to the transform, not through Warp. The next update must adopt the new
    // place instead of putting the agent back near x 2.
    agent.transform().SetPosition({15, 0, 5});
    Run(1);
    EXPECT_NEAR(agent.nextPosition().x, 15.0f, 1e-2f);
    EXPECT_NEAR(agent.transform().position().x, 15.0f, 1e-2f);
}

TEST_F(NavTest, AgentsTurnTowardTheirVelocityUnlessTold) {
    Tile(0, 0);
    NavMeshAgent& agent = Agent({2, 0, 2});
    // Fast enough that the turn is finished well within the ten frames.
    agent.SetAngularSpeed(10000.0f);
    ASSERT_TRUE(agent.SetDestination({2, 0, 9}));
    Run(10);
    EXPECT_NEAR(agent.transform().forward().z, 1.0f, 1e-2f);
    agent.SetUpdateRotation(false);
    // This target lies diagonally ahead, so a turn would bring forward.z down to roughly 0.7.
    // Staying at 1 shows that the agent moves without rotating.
    ASSERT_TRUE(agent.SetDestination({9, 0, 9}));
    Run(10);
    EXPECT_NEAR(agent.transform().forward().z, 1.0f, 1e-2f);
}

// Every avoidance setting still steers two agents walking at each other around each other.
TEST_F(NavTest, AgentsAvoidEachOtherAtEveryAvoidanceSetting) {
    using Type = NavMeshAgent::ObstacleAvoidanceType;
    Tile(0, 0);
    Tile(1, 0);
    for (const Type type : {Type::Low, Type::Medium, Type::Good, Type::High}) {
        SCOPED_TRACE(static_cast<int>(type));
        NavMeshAgent& a = Agent({2, 0, 5});
        NavMeshAgent& b = Agent({18, 0, 5});
        for (NavMeshAgent* agent : {&a, &b}) {
            agent->SetObstacleAvoidanceType(type);
            agent->SetSpeed(3.0f);
        }
        ASSERT_TRUE(a.SetDestination({18, 0, 5}));
        ASSERT_TRUE(b.SetDestination({2, 0, 5}));
        // Starts above any distance that can occur, since the two begin 16 apart, and then keeps
        // the smallest one seen.
        float closest = 100.0f;
        // At speed 3 the 16 units take a little over 5 seconds; 600 frames leave time for going
        // around each other.
        for (int frame = 0; frame < 600; ++frame) {
            Run(1);
            closest = std::min(closest, glm::length(a.transform().position() - b.transform().position()));
        }
        EXPECT_GT(closest, a.radius()) << "they passed each other, not through each other";
        EXPECT_LT(glm::length(a.transform().position() - Vector3(18, 0, 5)), 1.0f);
        EXPECT_LT(glm::length(b.transform().position() - Vector3(2, 0, 5)), 1.0f);
        // Both walkers go before the next setting is tried, or they would stand on the start
        // points of the next pair.
        scene.DestroyImmediate(a.gameObject());
        scene.DestroyImmediate(b.gameObject());
    }
}

}  // namespace

TEST_F(NavTest, ADestinationJustOffTheMeshLeadsToTheNearestShore) {
    Tile(0, 0);
    Tile(1, 0, false);
    NavMeshAgent& agent = Agent({5, 0, 5});
    ASSERT_TRUE(agent.SetDestination({16, 0, 5})) << "six units into the pond";
    // The stored destination is the shore point at x 10, not the point asked for.
    EXPECT_NEAR(glm::length(agent.destination() - Vector3(10, 0, 5)), 0.0f, 1e-2f);
    Run(120);
    EXPECT_GT(agent.transform().position().x, 8.5f) << "it walks to the shore";
}

TEST_F(NavTest, ATileMovedFarBeyondTheWorldIsLeftOutAndTheRestStillWorks) {
    Tile(0, 0);
    GameObject& far = Tile(1, 0);
    // Moved after its surface was added, so the world has to cope with the extreme coordinates in
    // an update. Column 0 must keep taking destinations and carrying walkers.
    far.transform().SetPosition({1e19f, 0.0f, -1e19f});
    NavMeshAgent& agent = Agent({5, 0, 5});
    Run(2);
    EXPECT_TRUE(agent.SetDestination({8, 0, 8}));
    Run(60);
    EXPECT_LT(glm::distance(agent.transform().position(), Vector3(8, 0, 8)), 1.0f);
}


// A walker marked low-detail outside the focus moves only on its phase frames, with the time gone
// by, and still arrives; inside the focus, or unmarked, or without a focus, it moves every frame.
TEST_F(NavTest, FarLowDetailWalkersAreSteppedEveryFewFramesAndStillArrive) {
    // Four tiles in a row cover x 0 to 40. The route runs from 2 to 20, so a focus at 35 stays 15
    // units away from it.
    for (int column = 0; column < 4; ++column) Tile(column, 0);
    struct Case {
        bool marked;
        bool focused;
        Vector3 focus;
        bool everyFrame;
    };
    const Case cases[] = {
        {true, true, {35, 0, 5}, false},  // marked, outside the focus
        {true, true, {5, 0, 5}, true},    // marked, inside it
        {false, true, {35, 0, 5}, true},  // not marked
        {true, false, {}, true},          // no focus
    };
    for (const Case& c : cases) {
        NavMeshAgent& agent = Agent({2, 0, 5});
        agent.SetLowDetailWhenFar(c.marked);
        if (c.focused)
            world().SetFocus(c.focus, {6.0f, 6.0f});
        else
            world().ClearFocus();
        Run(NavMeshWorld::kFarStepFrames);  // the rate is chosen on the walker's phase frame
        ASSERT_TRUE(agent.SetDestination({20, 0, 5}));
        int still = 0;
        // Eight full cycles of the far rate. A far walker moves on one frame of each cycle, so it
        // stands still on the rest: a cycle of 4, for example, would give 8 * 3 = 24 still frames
        // out of 32.
        for (int frame = 0; frame < 8 * NavMeshWorld::kFarStepFrames; ++frame) {
            const Vector3 before = agent.transform().position();
            Run(1);
            // Exact equality is meant: on a skipped frame the transform must not change at all.
            still += agent.transform().position() == before ? 1 : 0;
        }
        if (c.everyFrame)
            EXPECT_LE(still, 1) << "marked " << c.marked << " focused " << c.focused;
        else
            EXPECT_EQ(still, 8 * (NavMeshWorld::kFarStepFrames - 1));
        // Five more seconds, where the 18 units at speed 6 need about three.
        Run(300);
        EXPECT_NEAR(agent.transform().position().x, 20.0f, 0.3f);
        scene.DestroyImmediate(agent.gameObject());
    }
}
