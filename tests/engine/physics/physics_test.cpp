/*
 * Checks colliders, triggers, queries and rigid bodies through a small scene. The fixture makes
 * named objects that carry a trigger logger, and the loggers all write into one shared list, so a
 * test can compare the exact messages and their order. Time advances through explicit steps of the
 * scene's PhysicsWorld, while the static Physics queries act on the active scene. Later tests
 * cover loading colliders from JSON templates, removing colliders and bodies, and penetration
 * depths worked out by hand from the shapes' sizes.
 */
#include "engine/physics/physics.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One step is a sixtieth of a second. The tests count steps rather than real time.
constexpr float kStep = 1.0f / 60.0f;

// Writes "<object>:enter:<other>" and "<object>:exit:<other>" lines.
struct TriggerLog final : Component {
    // Borrowed from the test and null until set, so it has to be assigned before a step, or a
    // change of a collider, can deliver a message.
    std::vector<std::string>* lines = nullptr;
    // The receiving object's name comes first: "Wall:enter:Mouth" was delivered to Wall.
    void OnTriggerEnter(Collider& other) override { lines->push_back(name() + ":enter:" + other.name()); }
    void OnTriggerExit(Collider& other) override { lines->push_back(name() + ":exit:" + other.name()); }
};

// None means no Rigidbody at all, which makes the object's colliders static.
enum class Body { None, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
protected:
    // The static Physics calls have no scene argument, so this scene must be the active one before
    // a test uses them.
    PhysicsTest() {
        Time::Reset();
        scene.MakeActive();
    }

    // Gives the object a logger wired to the shared list and, if asked for, a body. Gravity is
    // turned off so that bodies stay where the test puts them; tests that need falling turn it on
    // or add the body themselves.
    GameObject& Make(const std::string& name, const Vector3& position, Body body = Body::None) {
        GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<TriggerLog>().lines = &lines;
        if (body != Body::None) {
            auto& rb = go.AddComponent<Rigidbody>();
            rb.SetIsKinematic(body == Body::Kinematic);
            rb.SetUseGravity(false);
        }
        return go;
    }
    // Size is the full edge length: a box of size 2 reaches 1 unit from its centre.
    BoxCollider& Box(GameObject& go, const Vector3& size, bool trigger = false) {
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    SphereCollider& Sphere(GameObject& go, float radius, bool trigger = false) {
        auto& sphere = go.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    // Steps the physics world only; deferred destruction waits until a test calls RunEndOfFrame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Service<PhysicsWorld>().Step(kStep);
    }

    Scene scene;
    std::vector<std::string> lines;
};

TEST_F(PhysicsTest, TriggerEnterAndExitReachBothObjectsOncePerChange) {
    GameObject& wall = Make("Wall", {0, 0, 0});
    Box(wall, {1, 1, 1});
    GameObject& mouth = Make("Mouth", {5, 0, 0}, Body::Kinematic);
    Sphere(mouth, 0.5f, true);
    Step();
    EXPECT_TRUE(lines.empty());

    // The sphere reaches back to 0.8 - 0.5 = 0.3, inside the wall's face at 0.5.
    mouth.transform().SetPosition({0.8f, 0, 0});
    // Three steps in contact, yet each side is told once: a pair that goes on stays silent.
    Step(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"Wall:enter:Mouth", "Mouth:enter:Wall"}));

    lines.clear();
    mouth.transform().SetPosition({3, 0, 0});
    Step(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"Wall:exit:Mouth", "Mouth:exit:Wall"}));
}

TEST_F(PhysicsTest, DisablingOrDestroyingAColliderEndsItsPairsAtOnce) {
    GameObject& food = Make("Food", {0, 0, 0});
    Box(food, {1, 1, 1}, true);
    GameObject& pig = Make("Pig", {0.5f, 0, 0}, Body::Kinematic);
    SphereCollider& mouth = Sphere(pig, 0.5f, true);
    Step();
    ASSERT_EQ(lines.size(), 2u);

    lines.clear();
    // No step follows: the exit messages must arrive during the call itself, and the pair must be
    // gone when it returns.
    mouth.SetEnabled(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"Food:exit:Pig", "Pig:exit:Food"}));
    EXPECT_EQ(scene.Service<PhysicsWorld>().triggerPairCount(), 0u);

    lines.clear();
    mouth.SetEnabled(true);
    Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"Food:enter:Pig", "Pig:enter:Food"}));

    lines.clear();
    scene.Destroy(food);
    // Destroy only marks the object; the collider leaves here, and that is when the exits are
    // sent.
    scene.RunEndOfFrame();
    EXPECT_EQ(lines, (std::vector<std::string>{"Food:exit:Pig", "Pig:exit:Food"}));
    // The pair has already ended, so another step must not report it a second time.
    Step();
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(PhysicsTest, TriggerPairsAreMadeOnlyWhereASideHearsThem) {
    // Decided at compile time by the component's type: one with trigger handlers hears, plain
    // colliders and bodies do not.
    static_assert(HearsTriggers<TriggerLog> && !HearsTriggers<BoxCollider> && !HearsTriggers<Rigidbody>);
    // Like Make but without the logger, so nothing on these objects listens.
    auto quiet = [&](const std::string& name, const Vector3& at, bool body) -> GameObject& {
        GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition(at);
        if (body) go.AddComponent<Rigidbody>().SetIsKinematic(true);
        return go;
    };
    PhysicsWorld& world = scene.Service<PhysicsWorld>();
    GameObject& crate = quiet("Crate", {0, 0, 0}, false);
    Box(crate, {1, 1, 1});
    GameObject& walker = quiet("Walker", {0.5f, 0, 0}, true);
    Box(walker, {1, 1, 1}, true);
    // The two boxes overlap and one is a trigger on a body, but with nobody to tell, no pair is
    // kept.
    Step(2);
    EXPECT_EQ(world.triggerPairCount(), 0u);

    // A hearer that comes later makes the pair, and hears it begin.
    walker.AddComponent<TriggerLog>().lines = &lines;
    Step();
    // Crate still has no handler, so a single line is written.
    EXPECT_EQ(lines, (std::vector<std::string>{"Walker:enter:Crate"}));
    EXPECT_EQ(world.triggerPairCount(), 1u);

    // A hearer on the body's object hears for the colliders of the body's children.
    lines.clear();
    GameObject& rock = quiet("Rock", {20, 0, 0}, false);
    Box(rock, {1, 1, 1});
    GameObject& cart = quiet("Cart", {20.5f, 0, 0}, true);
    // The collider sits on a child while the body is on Cart. It overlaps Rock, but without a
    // hearer the count stays at 1.
    Box(scene.CreateGameObject("Bumper", &cart.transform()), {1, 1, 1}, true);
    Step();
    EXPECT_EQ(world.triggerPairCount(), 1u);
    cart.AddComponent<TriggerLog>().lines = &lines;
    Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"Cart:enter:Rock"}));
    // Walker's pair is still there, and Cart's comes on top of it.
    EXPECT_EQ(world.triggerPairCount(), 2u);
}

TEST_F(PhysicsTest, StaticCollidersNeverPairWithEachOther) {
    GameObject& a = Make("A", {0, 0, 0});
    Box(a, {2, 2, 2}, true);
    GameObject& b = Make("B", {0.5f, 0, 0});
    Box(b, {2, 2, 2}, true);
    // Both sides are triggers with a logger, so the missing body is what keeps them from pairing.
    Step(2);
    EXPECT_TRUE(lines.empty());

    // A body on one side is enough, and adding it later takes effect with the next step.
    b.AddComponent<Rigidbody>().SetIsKinematic(true);
    Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"A:enter:B", "B:enter:A"}));
}

TEST_F(PhysicsTest, IgnoredLayersDoNotPair) {
    Physics::IgnoreLayerCollision(8, 9, true);
    GameObject& a = Make("A", {0, 0, 0});
    a.layer = 8;
    Box(a, {2, 2, 2}, true);
    GameObject& b = Make("B", {0.5f, 0, 0}, Body::Kinematic);
    b.layer = 9;
    Box(b, {1, 1, 1});
    Step();
    EXPECT_TRUE(lines.empty());
    // Lifting the rule makes the pair at the next step although neither object has moved.
    Physics::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(PhysicsTest, ALayerChangedWithoutAMoveIsSeenByTheNextStep) {
    Physics::IgnoreLayerCollision(8, 9, true);
    GameObject& a = Make("A", {0, 0, 0});
    a.layer = 8;
    Box(a, {2, 2, 2}, true);
    GameObject& b = Make("B", {0.5f, 0, 0}, Body::Kinematic);
    Box(b, {1, 1, 1});
    Step(2);
    EXPECT_EQ(lines.size(), 2u);
    lines.clear();
    // A plain assignment with no transform change, so the step has to notice the new layer by
    // itself.
    b.layer = 9;
    Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"A:exit:B", "B:exit:A"}));
    // Both boxes cover this point, but A is on layer 8; a single hit shows that the query already
    // uses B's new layer.
    EXPECT_TRUE(Physics::OverlapSphere({0.5f, 0, 0}, 0.0f, 1u << 9).size() == 1u);
    // The layer rules are set through a static call, so they are put back for the tests that
    // follow.
    Physics::IgnoreLayerCollision(8, 9, false);
}

TEST_F(PhysicsTest, OverlapSphereFindsShapesWithAndWithoutTriggers) {
    GameObject& solid = Make("Solid", {0, 0, 0});
    Box(solid, {2, 2, 2});
    GameObject& trigger = Make("Trigger", {10, 0, 0});
    Sphere(trigger, 1.0f, true);
    GameObject& pole = Make("Pole", {20, 0, 0});
    auto& capsule = pole.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    // The height includes the round caps: the pole reaches from y -2 to 2, so 1.9 is inside and
    // 2.1 is outside.
    capsule.SetHeight(4.0f);
    GameObject& tilted = Make("Tilted", {30, 0, 0});
    // Turned by 45 degrees, the corner reaches sqrt(2) = 1.41 along x, so x 31.3 is inside.
    // Unturned, the box would end at 31.
    tilted.transform().SetEulerAngles({0, 45, 0});
    Box(tilted, {2, 2, 2});
    tilted.layer = 3;

    struct Case {
        Vector3 center;
        float radius;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    const auto all = Physics::kAllLayers;
    const auto collide = QueryTriggerInteraction::Collide, ignore = QueryTriggerInteraction::Ignore;
    const std::vector<Case> cases = {
        {{0.9f, 0.9f, 0.9f}, 0.0f, all, collide, {"Solid"}},  // point inside a corner
        {{1.1f, 0.0f, 0.0f}, 0.0f, all, collide, {}},         // point just outside
        {{1.5f, 0.0f, 0.0f}, 0.6f, all, collide, {"Solid"}},  // sphere reaching the face
        {{10.0f, 0.0f, 0.0f}, 0.0f, all, collide, {"Trigger"}},
        {{10.0f, 0.0f, 0.0f}, 0.0f, all, ignore, {}},
        {{20.0f, 1.9f, 0.0f}, 0.0f, all, collide, {"Pole"}},  // inside the top cap
        {{20.0f, 2.1f, 0.0f}, 0.0f, all, collide, {}},
        {{31.3f, 0.0f, 0.0f}, 0.0f, all, collide, {"Tilted"}},  // inside the rotated corner
        {{31.3f, 0.0f, 0.0f}, 0.0f, ~(1u << 3), collide, {}},
        {{5.0f, 0.0f, 0.0f}, 100.0f, all, ignore, {"Solid", "Pole", "Tilted"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (Collider* found : Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers))
            names.push_back(found->name());
        // The order is compared too: results are expected in the order in which the objects were
        // made.
        EXPECT_EQ(names, c.expected) << "at " << c.center.x << "," << c.center.y << " r " << c.radius;
    }
}

TEST_F(PhysicsTest, QueriesSeeTransformsMovedThisFrame) {
    GameObject& box = Make("Box", {0, 0, 0});
    Box(box, {1, 1, 1});
    Step();
    // No step follows the move, so the query itself has to pick up the new transform: nothing at
    // the old place, one hit at the new one.
    box.transform().SetPosition({50, 0, 0});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.0f).empty());
    EXPECT_EQ(Physics::OverlapSphere({50, 0, 0}, 0.0f).size(), 1u);
}

TEST_F(PhysicsTest, RaycastsHitOnlyTheAskedLayers) {
    GameObject& roof = Make("Roof", {0, 5, 0});
    roof.layer = 8;
    Box(roof, {4, 1, 4});
    GameObject& road = Make("Road", {0, 0, 0});
    road.layer = 9;
    Box(road, {4, 1, 4});

    RaycastHit hit;
    // The mask leaves out the roof on layer 8, which lies in the way. The road's top is at y 0.5,
    // so the ray travels 20 - 0.5 = 19.5.
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vec3::down, hit, 100.0f, 1u << 9));
    EXPECT_EQ(hit.collider->name(), "Road");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // Without a mask the nearer roof wins.
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vec3::down, hit, 100.0f));
    EXPECT_EQ(hit.collider->name(), "Roof");
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, Vec3::down, 10.0f, 1u << 9));  // too short
    EXPECT_FALSE(Physics::Raycast({10, 20, 0}, Vec3::down, 100.0f));
    // A zero direction points nowhere and must count as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, Vec3::zero, 100.0f));
}

TEST_F(PhysicsTest, SphereCastHitsFromAboveAndWhenStartingInContact) {
    // Centre at -0.5 and height 1 put the road's surface at y 0. It is a trigger, so only casts
    // that collide with triggers can find it.
    GameObject& road = Make("Road", {0, -0.5f, 0});
    road.layer = 9;
    Box(road, {10, 1, 10}, true);
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::SphereCast({0, 5, 0}, 1.0f, Vec3::down, hit, 100.0f, 1u << 9, QueryTriggerInteraction::Collide));
    // The sphere touches when its centre is at y 1, after 5 - 1 = 4 units. The distance is how far
    // the centre travels, not the gap to the contact point.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    EXPECT_FALSE(
        Physics::SphereCast({0, 5, 0}, 1.0f, Vec3::down, hit, 100.0f, 1u << 9, QueryTriggerInteraction::Ignore));
    ASSERT_TRUE(
        Physics::SphereCast({0, 0.5f, 0}, 1.0f, Vec3::down, hit, 100.0f, 1u << 9, QueryTriggerInteraction::Collide));
    // Starting half a unit into the road still counts as a hit, at distance zero.
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_FALSE(
        Physics::SphereCast({20, 5, 0}, 1.0f, Vec3::down, hit, 100.0f, 1u << 9, QueryTriggerInteraction::Collide));
}

TEST_F(PhysicsTest, ComputePenetrationGivesTheWayOut) {
    GameObject& box = Make("Box", {100, 0, 0});  // poses are given, the transforms do not matter
    BoxCollider& wall = Box(box, {2, 2, 2});
    GameObject& other = Make("Other", {200, 0, 0});
    BoxCollider& crate = Box(other, {1, 1, 1});
    SphereCollider& ball = Sphere(other, 0.5f);
    auto& capsule = other.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.0f);

    // The wall spans -1 to 1 at the origin, so each depth is 1 plus the half extent of the other
    // shape minus its offset. For the crate at 1.3 that is 1 + 0.5 - 1.3 = 0.2, and for the
    // upright capsule on top 1 + 1.5 - 2.25 = 0.25.
    struct Case {
        const Collider* a;
        Vector3 position;
        bool overlaps;
        Vector3 direction;
        float distance;
    };
    const std::vector<Case> cases = {
        {&crate, {1.3f, 0, 0}, true, {1, 0, 0}, 0.2f},    // box in box from +x
        {&crate, {0, -1.2f, 0}, true, {0, -1, 0}, 0.3f},  // from below
        {&crate, {1.6f, 0, 0}, false, {0, 0, 0}, 0.0f},
        {&crate, {1.5f, 0, 0}, false, {0, 0, 0}, 0.0f},  // touching faces only
        {&ball, {0, 0, 1.4f}, true, {0, 0, 1}, 0.1f},    // sphere in box
        {&ball, {0, 0, 1.6f}, false, {0, 0, 0}, 0.0f},
        {&capsule, {1.25f, 0, 0}, true, {1, 0, 0}, 0.25f},  // standing capsule beside the box
        {&capsule, {0, 2.25f, 0}, true, {0, 1, 0}, 0.25f},  // capsule cap on top
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Vector3 direction;
        float distance = -1.0f;
        const bool overlaps = Physics::ComputePenetration(*c.a, c.position, kIdentityRotation, wall, Vec3::zero,
                                                          kIdentityRotation, direction, distance);
        EXPECT_EQ(overlaps, c.overlaps) << "case " << i;
        // A direction means something only for an overlap, so the rest is skipped. A wrong overlap
        // result has been reported just above.
        if (!c.overlaps || !overlaps) continue;
        // A dot product of 1 with a unit vector means the same direction at unit length. It is the
        // way the first collider has to move to get free.
        EXPECT_NEAR(glm::dot(direction, c.direction), 1.0f, 1e-3f) << "case " << i;
        EXPECT_NEAR(distance, c.distance, 2e-3f) << "case " << i;
    }
}

TEST_F(PhysicsTest, ClosestPointIsOnTheSurfaceOrThePointItself) {
    GameObject& box = Make("Box", {0, 0, 0});
    BoxCollider& collider = Box(box, {2, 2, 2});
    // Each coordinate is limited to the box: x 5 becomes 1, while y and z already lie inside.
    EXPECT_EQ(Physics::ClosestPoint({5, 0.5f, 0}, collider), Vector3(1, 0.5f, 0));
    // A point inside comes back unchanged; it is not moved out to the nearest face.
    EXPECT_EQ(Physics::ClosestPoint({0.5f, 0.5f, 0}, collider), Vector3(0.5f, 0.5f, 0));
    const Bounds b = collider.bounds();
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
}

TEST_F(PhysicsTest, ASolidBodyIsPushedOutOfAWall) {
    GameObject& wall = Make("Wall", {0, 0, 0});
    Box(wall, {2, 4, 10});
    GameObject& pig = Make("Pig", {-3, 0, 0}, Body::Dynamic);
    Sphere(pig, 0.5f);
    Step();
    pig.transform().SetPosition({-1.2f, 0, 0});  // 0.3 inside the wall's -x face
    Step();
    // The wall's face is at x -1, so a ball of radius 0.5 just touching it has its centre at -1.5.
    EXPECT_NEAR(pig.transform().position().x, -1.5f, 1e-2f);
    EXPECT_NEAR(pig.transform().position().z, 0.0f, 1e-3f);
    EXPECT_TRUE(lines.empty());  // solids do not report triggers
}

TEST_F(PhysicsTest, ASleepingDynamicBodyIsWokenAndPushedByAMovingBody) {
    GameObject& ground = Make("Ground", {0, -0.5f, 0});
    Box(ground, {40, 1, 40});
    GameObject& light = Make("Light", {0, 1, 0});
    // The body is added without the fixture's helper, which would switch gravity off. The box
    // stands with its base at y 0, on the top of the ground.
    auto& body = light.AddComponent<Rigidbody>();
    Box(light, {0.4f, 2, 0.4f});
    Step(30);
    // Half a second of stepping lets the box settle first. The step after Sleep shows that it
    // stays asleep while nothing comes near.
    body.Sleep();
    Step();
    EXPECT_TRUE(body.IsSleeping());
    const Vector3 start = light.transform().position();

    GameObject& pig = Make("Pig", {-3, 1, 0}, Body::Kinematic);
    Sphere(pig, 0.8f);
    // Forty moves of 0.1 take the pig from x -3 to 1. It meets the box at about x -1, where its
    // radius of 0.8 reaches the face at -0.2, and then keeps pushing.
    for (int i = 0; i < 40; ++i) {
        pig.transform().Translate({0.1f, 0, 0}, Space::World);
        Step();
    }
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_GT(light.transform().position().x, start.x + 0.3f);
}

TEST_F(PhysicsTest, NonPositiveSizesAreLoggedAndMadeSafe) {
    LogCapture capture;
    GameObject& go = Make("Bad", {0, 0, 0});
    BoxCollider& box = Box(go, {-2, 0, 1});
    SphereCollider& sphere = Sphere(go, 0.0f);
    EXPECT_TRUE(capture.Contains("BoxCollider on 'Bad'"));
    EXPECT_TRUE(capture.Contains("SphereCollider on 'Bad'"));
    EXPECT_GT(box.size().x, 0.0f);
    EXPECT_GT(box.size().y, 0.0f);
    EXPECT_GT(sphere.radius(), 0.0f);
    Step();
    // The sphere's replacement radius does not reach this far, so the single hit is the box: its
    // width of -2 has to act like a positive one, reaching at least 0.9 to the side.
    EXPECT_EQ(Physics::OverlapSphere({0.9f, 0, 0}, 0.0f).size(), 1u);
}

TEST_F(PhysicsTest, TemplatesMakeCollidersAndBodies) {
    // Templates name components by type string, so the physics types must be registered before one
    // is instantiated.
    RegisterPhysicsComponents();
    const auto car = Prefabs::FromJson("Car", nlohmann::json::parse(R"({
        "name": "Car",
        "components": [
            {"type": "Rigidbody", "mass": 3, "isKinematic": true, "useGravity": false},
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 4]},
            {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2, "isTrigger": true},
            {"type": "SphereCollider", "radius": 0.5, "enabled": false}
        ]})"));
    GameObject& go = Instantiate(*car);
    auto* body = go.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), 3.0f);
    EXPECT_TRUE(body->isKinematic());
    auto* box = go.GetComponent<BoxCollider>();
    EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
    // The centre offset counts: y reaches 0.5 + 0.5 = 1, and z reaches half of 4.
    EXPECT_EQ(box->bounds().max(), Vector3(1, 1, 2));
    auto* capsule = go.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction(), CapsuleCollider::Axis::Z);
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_FALSE(go.GetComponent<SphereCollider>()->enabled());
    // The template holds three colliders, but the disabled sphere is not part of the world.
    EXPECT_EQ(scene.Service<PhysicsWorld>().colliderCount(), 2u);

    const auto bad = Prefabs::FromJson("Bad", nlohmann::json::parse(R"({
        "name": "Bad", "components": [{"type": "CapsuleCollider", "direction": 5}]})"));
    // FromJson accepts the bad direction; the error comes when the component is built.
    EXPECT_THROW(Instantiate(*bad), AssetError);
}

TEST_F(PhysicsTest, TemplateShapesOutsideTheirRangeAreLoadErrorsNamingTheField) {
    RegisterPhysicsComponents();
    struct Case {
        const char* component;
        const char* fragment;
    };
    // The loaders run before the component has an object: reporting must not need one.
    const Case cases[] = {
        {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "components[0].size: must be within"},
        {R"({"type": "BoxCollider", "size": [1, 1e30, 1]})", "components[0].size: must be within"},
        {R"({"type": "CapsuleCollider", "radius": -0.5})", "components[0].radius: must be within"},
        {R"({"type": "CapsuleCollider", "height": 0})", "components[0].height: must be within"},
        {R"({"type": "CapsuleCollider", "direction": 5})", "components[0].direction: must be 0"},
        {R"({"type": "SphereCollider", "radius": 1e38})", "components[0].radius: must be within"},
        {R"({"type": "SphereCollider", "center": [0, 1e19, 0]})", "components[0].center: must be within"},
    };
    for (const Case& c : cases) {
        // Wraps the single component in a minimal template, which is why the errors name index 0.
        const auto bad = Prefabs::FromJson("Bad", nlohmann::json::parse(std::string(R"({"name": "Bad", "components": [)") +
                                                                        c.component + "]}"));
        try {
            Instantiate(*bad);
            // Reached only if nothing was thrown, which means an out-of-range value was accepted.
            ADD_FAILURE() << "accepted " << c.component;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    // Failed instantiation must not leave half-built objects behind in the scene.
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(PhysicsTest, ShapeSettersOnAnUnattachedColliderWarnWithoutCrashing) {
    LogCapture log;
    // These colliders belong to no game object, so the warnings cannot rely on an owner's name.
    BoxCollider box;
    box.SetSize({1, -2, 1});
    CapsuleCollider capsule;
    capsule.SetRadius(-1.0f);
    capsule.SetHeight(0.0f);
    SphereCollider sphere;
    sphere.SetRadius(-3.0f);
    // One for the box size, two for the capsule's radius and height, one for the sphere.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_GT(box.size().y, 0.0f);
}

}  // namespace

// Colliders and bodies leave the world by their own handles, whatever the order; what stays keeps
// being found, and a body whose collider goes is simulated with the one it has left.
TEST_F(PhysicsTest, RemovingCollidersInAnyOrderLeavesTheRestFindable) {
    struct Case {
        const char* what;
        // Tells by index which of the 60 boxes go; the same function later decides what each query
        // must find.
        std::function<bool(int index)> removed;
        bool immediately;
    };
    const std::vector<Case> cases = {
        {"first to last", [](int) { return true; }, false},
        {"every other one", [](int i) { return i % 2 == 0; }, false},
        {"the last third, at once", [](int i) { return i >= 40; }, true},
        {"none", [](int) { return false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, made active so that the static queries look into it and not
        // into the fixture's scene.
        Scene local;
        local.MakeActive();
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 60; ++i) {
            GameObject& go = local.CreateGameObject("Box" + std::to_string(i));
            // Three units apart at width 1, so a probe of radius 0.1 can touch one box at most.
            go.transform().SetPosition({static_cast<float>(i) * 3.0f, 0, 0});
            go.AddComponent<BoxCollider>().SetSize({1, 1, 1});
            boxes.push_back(&go);
        }
        PhysicsWorld& world = local.Service<PhysicsWorld>();
        ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);  // built before the removals
        int kept = 0;
        for (int i = 0; i < 60; ++i) {
            if (!c.removed(i)) {
                ++kept;
                continue;
            }
            if (c.immediately)
                local.DestroyImmediate(*boxes[static_cast<std::size_t>(i)]);
            else
                local.Destroy(*boxes[static_cast<std::size_t>(i)]);
        }
        // Carries out the deferred removals; for the immediate case the boxes are already gone.
        local.RunEndOfFrame();
        EXPECT_EQ(world.colliderCount(), static_cast<std::size_t>(kept));
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(Physics::OverlapSphere({static_cast<float>(i) * 3.0f, 0, 0}, 0.1f).size(), c.removed(i) ? 0u : 1u)
                << "box " << i;
        // Hands the static queries back to the fixture's scene before local is destroyed at the
        // end of the pass.
        scene.MakeActive();
    }
}

TEST_F(PhysicsTest, ABodyLosingItsSimulatedColliderMovesWithTheOtherAndAlone) {
    GameObject& ball = Make("Ball", {0, 10, 0}, Body::Dynamic);
    // Make switched gravity off; here falling is the sign that the body is being simulated.
    ball.GetComponent<Rigidbody>()->SetUseGravity(true);
    SphereCollider& own = Sphere(ball, 0.5f);
    GameObject& part = scene.CreateGameObject("Part", &ball.transform());
    // Two units to the side, so the child's collider does not overlap the ball's own and can be
    // found by a query of its own.
    part.transform().SetLocalPosition({0, 0, 2});
    SphereCollider& other = Sphere(part, 0.5f);
    Step(10);
    const float afterOwn = ball.transform().position().y;
    EXPECT_LT(afterOwn, 10.0f) << "falls, simulated with its own collider";

    // The body has to go over to the child's collider; if it stayed tied to the disabled one, the
    // fall would stop.
    own.SetEnabled(false);
    Step(10);
    const float afterOther = ball.transform().position().y;
    EXPECT_LT(afterOther, afterOwn) << "still falls, simulated with the child's collider";
    EXPECT_EQ(Physics::OverlapSphere(part.transform().position(), 0.1f).size(), 1u);

    // Removes the component, not the object: the child's collider stays and becomes static.
    scene.DestroyImmediate(*ball.GetComponent<Rigidbody>());
    Step(10);
    EXPECT_FLOAT_EQ(ball.transform().position().y, afterOther) << "without its body the collider is static";
    EXPECT_EQ(Physics::OverlapSphere(part.transform().position(), 0.1f).size(), 1u);

    // A newly added body has to take over a collider that was static a moment ago.
    ball.AddComponent<Rigidbody>().SetUseGravity(true);
    Step(10);
    EXPECT_LT(ball.transform().position().y, afterOther) << "a body again";
    other.SetEnabled(false);
    // The ball's own collider was disabled earlier and this was the last one, so the world is
    // empty.
    EXPECT_EQ(scene.Service<PhysicsWorld>().colliderCount(), 0u);
}

// Turned boxes whose axis-aligned boxes overlap may still be apart: the quick rejections must
// agree with the exact test either way.
TEST_F(PhysicsTest, ComputePenetrationOfTurnedBoxes) {
    GameObject& box = Make("Box", {100, 0, 0});
    BoxCollider& wall = Box(box, {2, 2, 2});
    GameObject& other = Make("Other", {200, 0, 0});
    BoxCollider& crate = Box(other, {1, 1, 1});
    // Turned about y, the unit crate reaches 0.707 along x and z, but still 0.5 along the
    // diagonals, where its faces now point.
    const Quaternion turned = glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0));
    struct Case {
        const char* what;
        Vector3 position;
        bool overlaps;
        float distance;
    };
    // Corner in the face: 1 + 0.707 - 1.6 = 0.107. Past the wall's edge the diagonal decides: the
    // edge lies at 1.414 and the crate's half width is 0.5, so at (1.3, 1.3), 1.838 out, the depth
    // is 0.0757. At (1.5, 1.5) the centre is 2.121 out, which leaves a gap of 0.207 although the
    // axis-aligned boxes overlap.
    const std::vector<Case> cases = {
        {"a corner in the face", {1.6f, 0, 0}, true, 0.107f},
        {"the corner short of the face", {1.75f, 0, 0}, false, 0.0f},
        {"beside the wall's edge, boxes overlapping but shapes apart", {1.5f, 0, 1.5f}, false, 0.0f},
        {"over the wall's edge", {1.3f, 0, 1.3f}, true, 0.0757f},
        {"far away", {30.0f, 0, -4.0f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 direction;
        float distance = -1.0f;
        const bool overlaps =
            Physics::ComputePenetration(crate, c.position, turned, wall, Vec3::zero, kIdentityRotation, direction, distance);
        EXPECT_EQ(overlaps, c.overlaps);
        if (overlaps && c.overlaps) {
            // Bullet rounds corners by its collision margin: a corner goes in a little less deep.
            EXPECT_GT(distance, 0.5f * c.distance);
            EXPECT_LE(distance, c.distance + 1e-3f);
        }
        if (!overlaps) {
            // It was set to -1 before the call, so a zero shows that the function writes the
            // distance for a miss as well.
            EXPECT_EQ(distance, 0.0f);
        }
    }
}
