// The headless player's choices, in a small scene: it must make up its mind and keep to it, or
// every end-to-end test and balancing run that relies on it stalls.
#include "../match/match_test_scene.h"
#include "runner/autopilot.h"

#include <gtest/gtest.h>

namespace {

constexpr float kPigSpeed = 6.0f;  // units per second, about the pig's own walking speed

class AutopilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        pig = &m.SpawnEater<PlayerFood>({0, 0, 0}, 0, 2.0f);
        pig->mass = pig->nutrition = 20;
    }

    /// One frame: decide, then walk the pig that way unless it is held.
    Autopilot::Decision Step(bool held = false) {
        m.Tick();
        const Autopilot::Decision decision = pilot.Decide(*pig, 40.0f);
        if (!held) {
            engine::Transform& body = pig->transform();
            const engine::Vector2 step = decision.direction * kPigSpeed * static_cast<float>(MatchTestScene::kStep);
            body.SetPosition(body.position() + engine::Vector3(step.x, 0.0f, step.y));
        }
        return decision;
    }

    MatchTestScene m;
    PlayerFood* pig = nullptr;
    Autopilot pilot;
};

TEST_F(AutopilotTest, FoodBehindABiggerPigDoesNotHoldItAtTheEdgeOfDanger) {
    // A big pig just out of reach, with tempting bites scattered behind it.
    TestEater& big = m.SpawnEater({10, 0, 0}, 200, 3.0f);
    big.foodCollider->gameObject().AddComponent<FoodMarker>().MarkingFood = &big;  // seen as a pig
    for (int i = 0; i < 8; ++i) m.PlaceFood({14.0f + i % 3, 0, -3.0f + i}, 0.5f, 2, 30);
    constexpr float kReach = 10.0f;  // four body lengths of the two pigs together
    int framesInReach = 0, framesStanding = 0, reversals = 0;
    engine::Vector2 last{0.0f};
    for (int frame = 0; frame < 600; ++frame) {
        const Autopilot::Decision d = Step();
        const engine::Vector3 p = pig->transform().position();
        if (glm::length(engine::Vector2(p.x - 10.0f, p.z)) < kReach) ++framesInReach;
        if (glm::length(d.direction) < 0.5f) ++framesStanding;
        if (frame > 0 && glm::dot(d.direction, last) < 0.0f) ++reversals;
        last = d.direction;
    }
    // Going for the food and running from the pig by turns is the deadlock: the pig dithers
    // where the two pulls balance.
    EXPECT_LT(framesInReach, 180) << "ten seconds, of which under three within the big pig's reach";
    EXPECT_LE(framesStanding, 5);
    EXPECT_LE(reversals, 6);
}

TEST_F(AutopilotTest, ASmallPigUnderTheShrinkBoosterIsFledNotChased) {
    TestEater& shrunk = m.SpawnEater({3, 0, 0}, 12, 0.5f);
    shrunk.foodCollider->gameObject().AddComponent<FoodMarker>().MarkingFood = &shrunk;
    ASSERT_GT(Step(true).direction.x, 0.5f) << "a lighter pig close by is a meal";
    shrunk.isIgnoreScale = true;  // it bites as if it were heavier than our 20
    const Autopilot::Decision d = Step(true);
    EXPECT_FALSE(d.hasTarget && d.direction.x > 0.0f);
    EXPECT_LT(d.direction.x, -0.5f) << "it runs from the shrunken pig";
}

TEST_F(AutopilotTest, ATargetItMakesNoHeadwayOnIsGivenUpForAnother) {
    m.PlaceFood({4, 0, 0}, 0.5f, 2, 30);    // the better bite, but the pig cannot get at it
    m.PlaceFood({0, 0, -9}, 0.5f, 2, 10);
    const Autopilot::Decision first = Step(true);
    ASSERT_TRUE(first.hasTarget);
    EXPECT_GT(first.direction.x, 0.9f) << "the near, rich bite comes first";
    Autopilot::Decision later;
    for (int frame = 0; frame < 150; ++frame) later = Step(true);
    ASSERT_TRUE(later.hasTarget);
    EXPECT_LT(later.direction.y, -0.9f) << "after a couple of seconds without headway it goes for the other";
}

TEST_F(AutopilotTest, AKeptTargetIsDroppedOnlyForOneClearlyBetter) {
    m.PlaceFood({5, 0, 0}, 0.5f, 2, 16);
    FoodObject& other = m.PlaceFood({-9, 0, 0}, 0.5f, 2, 16);
    ASSERT_GT(Step(true).direction.x, 0.9f);
    // A little better than the target in hand: not worth turning round for.
    other.transform().SetPosition({-4.5f, 0, 0});
    for (int frame = 0; frame < 10; ++frame) EXPECT_GT(Step(true).direction.x, 0.9f) << frame;
    // Much better: taken.
    other.transform().SetPosition({-1.5f, 0, 0});
    EXPECT_LT(Step(true).direction.x, -0.9f);
}

}  // namespace
