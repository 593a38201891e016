/*
 * Tests where walkers are sent from a waypoint, which places count as blocked, and how special
 * places are looked up. A waypoint compares its own directions with those its nearby crossroads
 * has open, and RandomDestination then picks between crossing and a connected neighbour. Obstacles
 * are queried through the static TestCollision, which combines overlap with a type filter. Phases
 * are set by hand, so no test waits for a change.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "world/crossroads.h"
#include "world/human_waypoint.h"
#include "world/spawn_obstacle.h"
#include "world/spawn_special.h"
#include "world_test_support.h"

namespace {

using Bridge = Crossroads::Bridge;

class WaypointTest : public WorldTest {
protected:
    Crossroads& MakeCrossroads(engine::Vector3 at) {
        engine::GameObject& go = scene.CreateGameObject("Crossroads");
        go.transform().SetPosition(at);
        return go.AddComponent<Crossroads>();
    }
    HumanWaypoint& MakeWaypoint(engine::Vector3 at, Bridge props = Bridge::None) {
        engine::GameObject& go = scene.CreateGameObject("Waypoint");
        go.transform().SetPosition(at);
        HumanWaypoint& w = go.AddComponent<HumanWaypoint>();
        w.BridgeProperties = props;
        return w;
    }
};

TEST_F(WaypointTest, CornerCrossesLeftAboutHalfTheTimeWhenItsPhaseIsOpen) {
    Crossroads& near = MakeCrossroads({-8, 0, -8});
    // Given the opposite phase on purpose: a corner that took this crossroads instead of the near
    // one would report Back, not Left.
    Crossroads& far = MakeCrossroads({100, 0, 100});
    Step();
    near.SetPhase(0);  // Left | Right
    far.SetPhase(1);
    HumanWaypoint& corner = MakeWaypoint({0, 0, 0}, Bridge::Left | Bridge::Back);
    HumanWaypoint& next = MakeWaypoint({16, 0, 0});
    corner.Connect(next);
    // The corner has Left and Back, phase 0 opens Left and Right, and only Left is in both.
    EXPECT_EQ(corner.BridgeDirection(), Bridge::Left);
    EXPECT_EQ(corner.cachedCrossroads(), &near);
    int crossed = 0, toNeighbour = 0;
    for (int i = 0; i < 400; ++i) {
        const engine::Vector3 d = corner.RandomDestination();
        // A crosser is sent 50 units along the open direction, here from the origin to x = -50.
        if (d == engine::Vector3(-50, 0, 0))
            ++crossed;
        else if (engine::FlatDistance(d, next.transform().position()) <= 2.0f + 1e-4f && d.y == 0.0f)
            ++toNeighbour;
    }
    EXPECT_EQ(crossed + toNeighbour, 400);
    // For 400 even draws the standard deviation is 10, so a margin of 40 leaves room for four of
    // them.
    EXPECT_NEAR(crossed, 200, 40);

    near.SetPhase(1);  // Forward | Back: the corner's Back is open now
    EXPECT_EQ(corner.BridgeDirection(), Bridge::Back);
}

TEST_F(WaypointTest, BothDirectionsOpenSendsCrossersForwardAndNoneKeepsThemOnTheBlock) {
    Crossroads& crossroads = MakeCrossroads({8, 0, 8});
    Step();
    // Replaces the usual phases, which never open two directions of one corner together: phase 0
    // now opens both and phase 1 none.
    crossroads.bridgeStates = {Bridge::Right | Bridge::Forward, Bridge::None};
    crossroads.SetPhase(0);
    HumanWaypoint& corner = MakeWaypoint({0, 0, 0}, Bridge::Right | Bridge::Forward);
    HumanWaypoint& next = MakeWaypoint({0, 0, -16});
    corner.Connect(next);
    ASSERT_EQ(corner.BridgeDirection(), Bridge::Right | Bridge::Forward);
    bool sawForward = false;
    for (int i = 0; i < 100; ++i) {
        const engine::Vector3 d = corner.RandomDestination();
        // Right is open too, yet no crosser may be sent that way; with both open, Forward wins.
        EXPECT_NE(d, engine::Vector3(50, 0, 0));
        sawForward |= d == engine::Vector3(0, 0, 50);
    }
    EXPECT_TRUE(sawForward);

    crossroads.SetPhase(1);
    // With nothing open, each draw must end near the neighbour.
    for (int i = 0; i < 50; ++i) EXPECT_LE(engine::FlatDistance(corner.RandomDestination(), {0, 0, -16}), 2.0f + 1e-4f);

    // Has no bridge directions of its own, so there is nothing to ask a crossroads about.
    HumanWaypoint& inner = MakeWaypoint({0, 0, 16});
    inner.Connect(next);
    EXPECT_EQ(inner.BridgeDirection(), Bridge::None);
    EXPECT_EQ(inner.cachedCrossroads(), nullptr);  // never looked for one
    // Without neighbours or directions, the waypoint returns its own position.
    HumanWaypoint& lonely = MakeWaypoint({5, 0, 5});
    EXPECT_EQ(lonely.RandomDestination(), engine::Vector3(5, 0, 5));
}

class ObstacleTest : public WorldTest {
protected:
    SpawnObstacle& MakeObstacle(SpawnObstacle::ObstacleType type, engine::Vector3 at) {
        engine::GameObject& go = scene.CreateGameObject("Obstacle");
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize({4, 2, 4});
        SpawnObstacle& o = go.AddComponent<SpawnObstacle>();
        o.obstacleType = type;
        // Awake ran before the type was set; the collider was found then.
        return o;
    }
    // Parked far from every obstacle, so a hit can come only from the position passed to
    // TestCollision, not from where the probe stands.
    engine::SphereCollider& Probe() {
        engine::GameObject& go = scene.CreateGameObject("Probe");
        go.transform().SetPosition({1000, 0, 1000});
        auto& sphere = go.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.5f);
        return sphere;
    }
};

// Each box reaches 2 units from its centre along x and z, so a probe of radius 0.5 at x = 10
// touches neither the water at 0 nor the road at 20. Where it does overlap, the filter decides.
// Strict and loose tests must agree on all these cases.
TEST_F(ObstacleTest, OverlapCountsOnlyForAcceptedTypes) {
    MakeObstacle(SpawnObstacle::ObstacleType::Water, {0, 0, 0});
    MakeObstacle(SpawnObstacle::ObstacleType::Road, {20, 0, 0});
    engine::SphereCollider& probe = Probe();
    const auto water = [](SpawnObstacle::ObstacleType t) { return t == SpawnObstacle::ObstacleType::Water; };
    const auto nothing = [](SpawnObstacle::ObstacleType) { return false; };
    const auto anything = [](SpawnObstacle::ObstacleType) { return true; };
    struct Case {
        engine::Vector3 at;
        SpawnObstacle::TypeFilter filter;
        bool blocked;
    };
    const Case cases[] = {
        {{0, 0, 0}, water, true},      {{20, 0, 0}, water, false},  {{20, 0, 0}, anything, true},
        {{10, 0, 0}, anything, false}, {{0, 0, 0}, nothing, false}, {{20, 0, 0}, nothing, false},
    };
    for (const Case& c : cases) {
        for (bool strict : {false, true})
            EXPECT_EQ(SpawnObstacle::TestCollision(strict, c.filter, probe, c.at, engine::kIdentityRotation), c.blocked)
                << c.at.x;
    }
}

// Disabling takes the obstacle off the active list, and enabling it again does not put it back.
// Code that needs the place blocked again cannot rely on SetEnabled(true).
TEST_F(ObstacleTest, ObstacleDisabledOnceNeverBlocksAgain) {
    SpawnObstacle& o = MakeObstacle(SpawnObstacle::ObstacleType::Object, {0, 0, 0});
    engine::SphereCollider& probe = Probe();
    const auto anything = [](SpawnObstacle::ObstacleType) { return true; };
    EXPECT_TRUE(SpawnObstacle::TestCollision(false, anything, probe, {0, 0, 0}, engine::kIdentityRotation));
    o.SetEnabled(false);
    EXPECT_FALSE(SpawnObstacle::TestCollision(false, anything, probe, {0, 0, 0}, engine::kIdentityRotation));
    o.SetEnabled(true);
    EXPECT_FALSE(SpawnObstacle::TestCollision(false, anything, probe, {0, 0, 0}, engine::kIdentityRotation));
    EXPECT_TRUE(SpawnObstacle::activeObstacles().empty());
}

TEST_F(ObstacleTest, SpecialPlacesAreListedByType) {
    for (auto type : {SpawnSpecial::Type::Reed, SpawnSpecial::Type::CityCar, SpawnSpecial::Type::Reed}) {
        engine::GameObject& go = scene.CreateGameObject("Place");
        // The type is set after the component is added, so a list sorted by the type at creation
        // would miss these places.
        go.AddComponent<SpawnSpecial>().type = type;
    }
    EXPECT_EQ(SpawnSpecial::GetPlaces(SpawnSpecial::Type::Reed).size(), 2u);
    EXPECT_EQ(SpawnSpecial::GetPlaces(SpawnSpecial::Type::CityCar).size(), 1u);
    // A type with no places gives an empty list.
    EXPECT_TRUE(SpawnSpecial::GetPlaces(SpawnSpecial::Type::Fence).empty());
}

}  // namespace
