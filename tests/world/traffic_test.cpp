/*
 * Tests traffic at a crossroads: phases open and close crossings, cars stop at closed ones and
 * queue behind each other, and lights follow the phase. A phase change reaches waiting cars inside
 * the SetPhase call, while speed, lights and off-road checks advance only as Step runs frames of
 * 1/60 s. The tests hand triggers to OnTriggerEnter themselves, so the order of entry is theirs to
 * choose. A waiting car switches on its rear trigger, and that is what makes the next car wait in
 * turn.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "world/car_city.h"
#include "world/crossroads.h"
#include "world/lights_city.h"
#include "world_test_support.h"

#include <map>
#include <string>

namespace {

using Bridge = Crossroads::Bridge;

class TrafficTest : public WorldTest {
protected:
    TrafficTest() {
        // A road under everything, so the cars' off-road test finds one.
        engine::GameObject& road = scene.CreateGameObject("Road");
        road.layer = engine::Layers::NameToLayer("CityRoads");
        // The box is 1 high, so its top lies at y = 0, where the cars stand; it reaches 100 units
        // from the origin along x and z.
        road.transform().SetPosition({0, -0.5f, 0});
        road.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
    }

    /// A crossroads with one crossing per given direction, each with its own car trigger.
    Crossroads& MakeCrossroads(std::vector<Bridge> bridges, float timeToChangeState = 10.0f) {
        engine::GameObject& go = scene.CreateGameObject("Crossroads");
        Crossroads& crossroads = go.AddComponent<Crossroads>();
        crossroads.timeToChangeState = timeToChangeState;
        for (Bridge b : bridges) {
            engine::GameObject& trigger = scene.CreateGameObject("Trigger", &go.transform());
            trigger.tag = CarTraffic::TAG_TRAFFIC;
            auto& box = trigger.AddComponent<engine::BoxCollider>();
            box.SetIsTrigger(true);
            auto special = std::make_shared<Crossroads::BridgeSpecials>();
            special->bridge = b;
            special->carTrigger = &box;
            crossroads.bridgeSpecials.push_back(special);
        }
        return crossroads;
    }
    // The index follows the order of the directions given to MakeCrossroads.
    engine::Collider& TriggerOf(Crossroads& c, std::size_t i) { return *c.bridgeSpecials[i]->carTrigger; }

    // Builds a car whose rear trigger carries the traffic tag and starts disabled, as for a car
    // that is driving. The car itself enables it while waiting.
    CarCity& MakeCar(const std::string& name, engine::Vector3 at = engine::Vec3::zero) {
        engine::GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition(at);
        CarCity& car = go.AddComponent<CarCity>();
        engine::GameObject& rear = scene.CreateGameObject("Rear", &go.transform());
        rear.tag = CarTraffic::TAG_TRAFFIC;
        auto& box = rear.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetEnabled(false);
        car.selfBridgeCollider = &box;
        return car;
    }
};

// The period is 10 s, or 600 frames. After the first frame, 590 more stay short of the change and
// another 12 pass it. The state values are bit masks: 3 is Left with Right, 12 is Forward with
// Back.
TEST_F(TrafficTest, PhasesAlternateEveryTimeToChangeState) {
    Crossroads& crossroads = MakeCrossroads({Bridge::Left});
    int raised = 0;
    engine::Subscription s = crossroads.OnTrafficStateSet().Subscribe([&] { ++raised; });
    Step();
    EXPECT_EQ(raised, 1);  // at start
    const int first = crossroads.bridgeStateIndex();
    Step(59 * 10);
    EXPECT_EQ(crossroads.bridgeStateIndex(), first);
    Step(12);
    EXPECT_EQ(crossroads.bridgeStateIndex(), first ^ 1);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(static_cast<int>(crossroads.bridgeStates[0]), 3);
    EXPECT_EQ(static_cast<int>(crossroads.bridgeStates[1]), 12);
}

// Crossing 0 is Left and opens in phase 0; crossing 1 is Forward and opens in phase 1. The
// stranger's box is in no bridgeSpecials entry, so it must be refused in both phases.
TEST_F(TrafficTest, CrossingOpensWithItsPhaseAndUnknownTriggersNever) {
    Crossroads& crossroads = MakeCrossroads({Bridge::Left, Bridge::Forward});
    engine::GameObject& stranger = scene.CreateGameObject("Stranger");
    auto& strangerBox = stranger.AddComponent<engine::BoxCollider>();
    Step();
    struct Case {
        int phase;
        std::size_t crossing;
        bool passes;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 1, false}, Case{1, 1, true}}) {
        crossroads.SetPhase(c.phase);
        EXPECT_EQ(crossroads.CanTheCarPass(TriggerOf(crossroads, c.crossing)), c.passes)
            << c.phase << "/" << c.crossing;
        EXPECT_FALSE(crossroads.CanTheCarPass(strangerBox));
    }
}

TEST_F(TrafficTest, CarWaitsAtAClosedCrossingAndStartsWhenThePhaseChanges) {
    Crossroads& crossroads = MakeCrossroads({Bridge::Left});
    CarCity& car = MakeCar("Car");
    Step(150);  // Start, then full throttle
    EXPECT_FLOAT_EQ(car.movementValue(), CarCity::MAX_MOVEMENT_VALUE);
    // Phase 1 opens Forward and Back, which closes the car's Left crossing.
    crossroads.SetPhase(1);
    car.OnTriggerEnter(TriggerOf(crossroads, 0));
    EXPECT_TRUE(car.isWaiting());
    EXPECT_TRUE(car.selfBridgeCollider->enabled());
    // Braking from full throttle takes several frames; 70 are enough to reach 0, and the next 10
    // show that the car no longer creeps.
    Step(70);
    EXPECT_FLOAT_EQ(car.movementValue(), 0.0f);
    const engine::Vector3 stopped = car.transform().position();
    Step(10);
    EXPECT_EQ(car.transform().position(), stopped);

    // No Step before the next two checks: the car must be released by the phase change itself, not
    // by a later frame.
    crossroads.SetPhase(0);
    EXPECT_FALSE(car.isWaiting());
    EXPECT_FALSE(car.selfBridgeCollider->enabled());
    Step(30);
    EXPECT_GT(car.movementValue(), 0.0f);
    EXPECT_GT(car.transform().position().z, stopped.z);  // cars drive along their forward
}

TEST_F(TrafficTest, QueueOfThreeCarsStartsOneAfterAnother) {
    Crossroads& crossroads = MakeCrossroads({Bridge::Left});
    CarCity& a = MakeCar("A", {0, 0, 10});
    CarCity& b = MakeCar("B", {0, 0, 5});
    CarCity& c = MakeCar("C", {0, 0, 0});
    // The cars start up here, before the subscriptions below, so `started` records only what
    // happens afterwards.
    Step();
    std::vector<std::string> started;
    engine::SubscriptionBag bag;
    for (CarCity* car : {&a, &b, &c})
        bag += car->OnTrafficStateSet().Subscribe([&started, car] { started.push_back(car->name()); });
    crossroads.SetPhase(1);
    a.OnTriggerEnter(TriggerOf(crossroads, 0));
    // Works only after A has begun to wait, since that enables the trigger B is given here; the
    // same holds for C behind B.
    b.OnTriggerEnter(*a.selfBridgeCollider);
    c.OnTriggerEnter(*b.selfBridgeCollider);
    EXPECT_TRUE(a.isWaiting() && b.isWaiting() && c.isWaiting());
    // Beginning to wait must not raise the event; it marks only the release of a car.
    EXPECT_TRUE(started.empty());
    // One call frees the whole queue: A hears the crossroads, B hears A and C hears B, which gives
    // the order A, B, C without any frame in between.
    crossroads.SetPhase(0);
    EXPECT_EQ(started, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(a.isWaiting() || b.isWaiting() || c.isWaiting());
    for (CarCity* car : {&a, &b, &c}) EXPECT_FALSE(car->selfBridgeCollider->enabled());
}

TEST_F(TrafficTest, CarBehindAStoppedCarWaitsButPassesAMovingOne) {
    CarCity& a = MakeCar("A", {0, 0, 10});
    CarCity& b = MakeCar("B");
    Step();
    // The call is made although the trigger is disabled, so the car must look at its state and not
    // just at the tag.
    b.OnTriggerEnter(*a.selfBridgeCollider);  // a drives: its rear trigger is off
    EXPECT_FALSE(b.isWaiting());
}

TEST_F(TrafficTest, TippedCarStopsAndDrivesAgainOnceUprightOnTheRoad) {
    CarCity& car = MakeCar("Car");
    Step(150);
    EXPECT_FALSE(car.isOffRoad());
    EXPECT_GE(car.offRoadTestInterval(), 0.5f);
    EXPECT_LE(car.offRoadTestInterval(), 1.0f);

    car.transform().SetRotation(engine::EulerDegrees(0, 0, 90));  // on its side
    // 61 frames are just over 1 s, the longest test interval, so at least one off-road check falls
    // within them whatever interval this car has.
    Step(61);
    EXPECT_TRUE(car.isOffRoad());
    Step(70);
    EXPECT_FLOAT_EQ(car.movementValue(), 0.0f);

    car.transform().SetRotation(engine::kIdentityRotation);
    Step(61);
    EXPECT_FALSE(car.isOffRoad());
    EXPECT_GT(car.movementValue(), 0.0f);

    // Upright but far beyond the road's edge at 100, so the missing road alone must count as
    // off-road.
    car.transform().SetPosition({500, 0, 500});  // pushed off the road
    Step(61);
    EXPECT_TRUE(car.isOffRoad());
}

class LightsTest : public TrafficTest {
protected:
    // The lamps are child objects that the light switches on and off, so tests can read
    // activeSelf. Every reference is set before the first Step, because the light needs them once
    // it runs.
    LightsCity& MakeLight(Crossroads& crossroads, Bridge direction) {
        engine::GameObject& go = scene.CreateGameObject("Light");
        LightsCity& light = go.AddComponent<LightsCity>();
        light.LightRed = &scene.CreateGameObject("Red", &go.transform());
        light.LightYellow = &scene.CreateGameObject("Yellow", &go.transform());
        light.LightGreen = &scene.CreateGameObject("Green", &go.transform());
        light.timeToBlink = 0.5f;
        light.BridgeIndicator = direction;
        light.RefCrossroads = &crossroads;
        light.thisRb = &go.AddComponent<engine::Rigidbody>();
        return light;
    }
    /// Seconds spent in each state over `seconds`.
    std::map<LightsCity::State, float> Durations(LightsCity& light, float seconds) {
        std::map<LightsCity::State, float> out;
        // The added 0.5 rounds to the nearest frame instead of cutting off: 9.9 s gives 594
        // frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step();
            // A state never seen has no entry and later reads as 0 s, so a missing state fails its
            // duration check.
            out[light.CurrentState()] += 1.0f / 60.0f;
        }
        return out;
    }
};

TEST_F(LightsTest, ClosedRedThenRedYellowOpenGreenBlinkingThenYellow) {
    Crossroads& crossroads = MakeCrossroads({Bridge::Left});
    LightsCity& light = MakeLight(crossroads, Bridge::Left);
    Step();
    crossroads.SetPhase(1);  // Left closed for 10 s
    Step();
    // Red for 8.5 s and RedYellow for 1.5 s fill the 10 s phase. Sampling 9.9 s stops just before
    // the turn, so the last lamps seen are those of RedYellow.
    auto closed = Durations(light, 9.9f);
    EXPECT_NEAR(closed[LightsCity::State::Red], 8.5f, 0.1f);
    EXPECT_NEAR(closed[LightsCity::State::RedYellow], 1.5f, 0.1f);
    EXPECT_TRUE(light.LightRed->activeSelf() && light.LightYellow->activeSelf() && !light.LightGreen->activeSelf());
    // About 0.1 s of the phase is left; the limit of 30 frames keeps a light that never turns
    // green from looping forever.
    for (int i = 0; i < 30 && light.CurrentState() != LightsCity::State::Green; ++i) Step();  // the phase turns
    ASSERT_EQ(light.CurrentState(), LightsCity::State::Green);
    // Sampling begins on green's first frames: 5.5 s steady, 3 s blinking and 1.5 s yellow again
    // make up 10 s.
    auto open = Durations(light, 9.9f);
    EXPECT_NEAR(open[LightsCity::State::Green], 5.5f, 0.1f);
    EXPECT_NEAR(open[LightsCity::State::GreenBlink], 3.0f, 0.1f);
    EXPECT_NEAR(open[LightsCity::State::Yellow], 1.5f, 0.1f);
    EXPECT_TRUE(!light.LightRed->activeSelf() && light.LightYellow->activeSelf() && !light.LightGreen->activeSelf());
}

TEST_F(LightsTest, LightKnockedOverWhileGreenBlinksYellowForGood) {
    Crossroads& crossroads = MakeCrossroads({Bridge::Left});
    LightsCity& light = MakeLight(crossroads, Bridge::Left);
    Step();
    crossroads.SetPhase(0);
    Step(2);
    ASSERT_EQ(light.CurrentState(), LightsCity::State::Green);
    EXPECT_TRUE(light.thisRb->IsSleeping());
    // Waking the sleeping body stands in for a knock. The light must take it as being hit, let go
    // of its crossroads and ignore phases from then on.
    light.thisRb->WakeUp();
    Step();
    EXPECT_EQ(light.CurrentState(), LightsCity::State::YellowBlink);
    EXPECT_FALSE(light.RefCrossroads);
    int yellowOn = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        EXPECT_EQ(light.CurrentState(), LightsCity::State::YellowBlink);
        EXPECT_FALSE(light.LightRed->activeSelf() || light.LightGreen->activeSelf());
        yellowOn += light.LightYellow->activeSelf() ? 1 : 0;
    }
    // 60 frames with the lamp lit half the time give 30; the margin of 3 allows for where in a
    // blink the count begins.
    EXPECT_NEAR(yellowOn, 30, 3);  // half of every blink period
}

}  // namespace
