/*
 * Feeds touch positions to PlayerMovement and checks how far the pig goes, where it faces and how
 * it animates. A typical test makes a pig, steps once for its set-up, touches down, moves the
 * pointer and steps again. The average of the last five pointer positions, measured from
 * controlOrigin in joystick radii, gives the stick; the stick times a speed factor from mode and
 * mass gives the movement. The second fixture adds a clone and checks when it shares the player's
 * touch.
 */
#include "match/player_cloner.h"
#include "movement/movement_test_support.h"

#include <cmath>
#include <stdexcept>

using namespace movement_test;
using engine::Vector2;
using engine::Vector3;

namespace {

// Expected distances build on FrameDistance, which is for a full stick; a partial stick or a
// booster is a further factor on it.
class PlayerMovementTest : public MovementFixture {
protected:
    // Distance the pig covers in one frame at full stick and this speed factor.
    static float FrameDistance(float factor) { return factor * PlayerMovement::OFFSET_SCALE * kStep; }
};

TEST_F(PlayerMovementTest, TheStickBuildsUpOverTheFivePointBuffer) {
    Pig pig = MakePig({20, 0, 20});
    Step();
    TouchDown(*pig.movement, {100, 100});
    // The buffer is full of the touch-down point from the start, so the average is valid at once
    // and later points only gradually pull it away.
    EXPECT_EQ(pig.movement->controlBuffer.size(), 5u);
    EXPECT_EQ(pig.movement->ControlCurrent(), Vector2(100, 100));

    Pointer({150, 100});  // half a joystick radius to the right
    for (int frame = 1; frame <= 7; ++frame) {
        Step();
        // After one frame the average x is (4 * 100 + 150) / 5 = 110, which is 10 px off the
        // centre and a stick of 0.1 at a radius of 100 px. From the fifth frame on all points are
        // 150, which gives 0.5.
        const float expected = 0.1f * static_cast<float>(std::min(frame, 5));
        EXPECT_NEAR(pig.movement->DebugControlValue, expected, 1e-5f) << "frame " << frame;
        EXPECT_EQ(pig.movement->controlBuffer.size(), 5u);
    }
    EXPECT_NEAR(pig.movement->ControlCurrent().x, 150.0f, 1e-4f);
    // Frames 1..7 at sticks 0.1, 0.2, ... 0.5, 0.5, 0.5 along screen x, which is world x.
    const float covered = (0.1f + 0.2f + 0.3f + 0.4f + 0.5f + 0.5f + 0.5f) * FrameDistance(0.1f);
    // The sticks add up to 2.5, so the seven frames cover as much as two and a half frames at full
    // stick.
    EXPECT_NEAR(pig.agent->transform().position().x, 20.0f + covered, 1e-3f);
    EXPECT_NEAR(pig.agent->transform().position().z, 20.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, AFingerHeldStillDoesNotMoveThePig) {
    Pig pig = MakePig({20, 0, 20});
    Step();
    TouchDown(*pig.movement, {300, 400});
    Step(30);
    EXPECT_NEAR(glm::length(pig.agent->transform().position() - Vector3(20, 0, 20)), 0.0f, 1e-5f);
    EXPECT_EQ(pig.movement->MoveBlend(), 0.0f);
    EXPECT_EQ(pig.movement->MoveSpeed(), 0.0f);
    // Being controlled means that a finger is down, not that the pig moves.
    EXPECT_TRUE(pig.movement->IsControlled());
}

TEST_F(PlayerMovementTest, DeflectionSetsStickAnimationAndDirection) {
    struct Case {
        Vector2 drag;  // pixels from the touch-down point
        float magnitude;
        float blend;
        Vector3 direction;
    };
    // The blend is twice the stick, capped at 1, and the animation speed is 1.5 times the stick. A
    // drag of 25 px gives stick 0.25, blend 0.5 and speed 0.375.
    const Case cases[] = {
        {{25, 0}, 0.25f, 0.5f, {1, 0, 0}},
        {{0, 50}, 0.5f, 1.0f, {0, 0, 1}},     // screen up is world forward
        {{-100, 0}, 1.0f, 1.0f, {-1, 0, 0}},  // exactly one radius
        {{0, -300}, 1.0f, 1.0f, {0, 0, -1}},  // far beyond: full stick, no more
    };
    for (const Case& c : cases) {
        Pig pig = MakePig({20, 0, 20});
        Step();
        TouchDown(*pig.movement, {270, 480});
        Pointer(Vector2(270, 480) + c.drag);
        // Five frames replace every touch-down point in the buffer, so the frame measured next
        // runs at a steady stick.
        Step(5);
        const Vector3 before = pig.agent->transform().position();
        Step();
        const Vector3 moved = pig.agent->transform().position() - before;
        EXPECT_NEAR(pig.movement->DebugControlValue, c.magnitude, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(pig.movement->MoveBlend(), c.blend, 1e-4f);
        EXPECT_NEAR(pig.movement->MoveSpeed(), c.magnitude * 1.5f, 1e-4f);
        EXPECT_NEAR(glm::length(moved), c.magnitude * FrameDistance(0.1f), 1e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.0f, 1e-4f);
        // The body faces where it goes.
        EXPECT_NEAR(glm::dot(pig.agent->transform().forward(), c.direction), 1.0f, 1e-4f);
        Lift(*pig.movement);
        // Actor and body are separate objects. Both go immediately, so the next case starts with
        // no pig from this one.
        scene.DestroyImmediate(*pig.actor);
        scene.DestroyImmediate(*pig.body);
    }
}

TEST_F(PlayerMovementTest, TheCentreCreepsTowardAFarFingerByTheExcessInPixels) {
    Pig pig = MakePig({20, 0, 20});
    Step();
    TouchDown(*pig.movement, {100, 100});
    Pointer({400, 100});  // three radii out
    // Filling the buffer directly gives the settled average without running frames, which would
    // already move the centre.
    pig.movement->controlBuffer.assign(5, Vector2(400, 100));
    // Asking for the command is what moves the centre, so a single call shows a single move.
    ASSERT_NE(pig.movement->GetMoveCommand(), nullptr);
    // raw = 3 radii, stick = 1: the centre moves 2 pixels, not 200.
    EXPECT_NEAR(pig.movement->controlOrigin.x, 102.0f, 1e-4f);
    EXPECT_NEAR(pig.movement->controlOrigin.y, 100.0f, 1e-4f);

    float last = pig.movement->controlOrigin.x;
    // A finger e pixels beyond the radius pulls the centre by e / 100 pixels a frame, so the
    // excess shrinks by one percent each time. From 198 px it falls to about 0.5 px after 600
    // frames, within the tolerance below.
    for (int i = 0; i < 600; ++i) {
        Step();
        ASSERT_GE(pig.movement->controlOrigin.x, last);
        last = pig.movement->controlOrigin.x;
    }
    // It follows until the finger is one radius away, and never overtakes it.
    EXPECT_NEAR(last, 300.0f, 1.0f);
    EXPECT_NEAR(pig.movement->DebugControlValue, 1.0f, 1e-3f);

    // Within the radius the centre stays put.
    Pointer({330, 100});
    // The finger is now about 30 px from the centre, and the averages on the way there also stay
    // within one radius.
    Step(10);
    EXPECT_NEAR(pig.movement->controlOrigin.x, last, 1e-3f);
}

TEST_F(PlayerMovementTest, PixelTranslateVectorScalesTheDeflection) {
    Pig pig = MakePig({20, 0, 20});
    // Each axis has its own factor, applied before the division by the radius. Full stick
    // therefore takes 200 px sideways but only 50 px upward.
    PlayerMovement::PixelTranslateVector = {0.5f, 2.0f};
    Step();
    TouchDown(*pig.movement, {100, 100});
    Pointer({200, 100});  // 100 px = 50 units = half a radius
    Step(5);
    EXPECT_NEAR(pig.movement->DebugControlValue, 0.5f, 1e-4f);
    Pointer({100, 125});  // 25 px = 50 units
    Step(5);
    EXPECT_NEAR(pig.movement->DebugControlValue, 0.5f, 1e-4f);
}

TEST_F(PlayerMovementTest, InstantControlGivesFullSpeedAndFullBlendOffCentre) {
    StaticData::Player()->isInstant = true;
    Pig pig = MakePig({20, 0, 20});
    Step();
    TouchDown(*pig.movement, {100, 100});
    Pointer({110, 100});  // a tenth of a radius
    // After this frame the averaged finger is only 2 px off the centre, yet that already counts as
    // a full stick.
    Step();
    const Vector3 before = pig.agent->transform().position();
    Step();
    EXPECT_NEAR(pig.movement->DebugControlValue, 1.0f, 1e-5f);
    EXPECT_EQ(pig.movement->MoveBlend(), 1.0f);
    EXPECT_EQ(pig.movement->MoveSpeed(), 1.5f);
    EXPECT_NEAR(glm::length(pig.agent->transform().position() - before), FrameDistance(0.1f), 1e-4f);
}

TEST_F(PlayerMovementTest, SpeedFactorGrowsWithMassAtTheModesRate) {
    struct Case {
        GameMode mode;
        bool clone;
        std::int32_t extraMass;
        float factor;
    };
    // The factor is a base of 0.1, or 0.08 for a clone, plus a rate times the mass above the
    // mode's base mass. A mass below the base slows the pig: five under in BattleRoyale gives 0.1
    // - 0.02 = 0.08.
    const Case cases[] = {
        {GameMode::Classic, false, 0, 0.1f},
        {GameMode::Classic, false, 50, 0.1f + 0.002f * 50},
        {GameMode::TimeMode, false, 50, 0.1f + 0.003f * 50},
        {GameMode::BattleRoyale, false, 50, 0.1f + 0.004f * 50},
        {GameMode::BattleRoyale, false, -5, 0.1f - 0.004f * 5},
        {GameMode::Classic, true, 0, 0.08f},
        {GameMode::TimeMode, true, 40, 0.08f + 0.001f * 40},  // the clone has its own rate
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerSpeedFactor(c.mode, c.clone, c.extraMass), c.factor, 1e-6f)
            << static_cast<int>(c.mode) << " clone " << c.clone << " extra " << c.extraMass;
    // Values on either side of the enum throw, for player and clone alike, instead of falling back
    // to some rate.
    EXPECT_THROW(DeltaSpeedForExtraMass(static_cast<GameMode>(3), false), std::out_of_range);
    EXPECT_THROW(DeltaSpeedForExtraMass(static_cast<GameMode>(-1), true), std::out_of_range);
}

TEST_F(PlayerMovementTest, AHeavierPigCoversMoreGroundPerFrame) {
    struct Case {
        GameMode mode;
        int mass;  // the mode's base: Classic 10, TimeMode 20, BattleRoyale 30
        float factor;
    };
    // Here the mass is the pig's total, so the base has to be subtracted first. Classic at 60 is
    // 50 over its base of 10: 0.1 + 0.002 * 50 = 0.2.
    const Case cases[] = {
        {GameMode::Classic, 10, 0.1f},
        {GameMode::Classic, 60, 0.2f},
        {GameMode::TimeMode, 70, 0.25f},
        {GameMode::BattleRoyale, 80, 0.3f},
    };
    for (const Case& c : cases) {
        // The mode is in place before the pig is made, so set-up and movement see the same one.
        StaticData::SetCurrentGameMode(c.mode);
        Pig pig = MakePig({20, 0, 20}, false, c.mass);
        Step();
        TouchDown(*pig.movement, {100, 100});
        Pointer({100, 400});
        Step(5);
        const Vector3 before = pig.agent->transform().position();
        Step();
        EXPECT_NEAR(pig.agent->transform().position().z - before.z, FrameDistance(c.factor), 1e-4f)
            << "mode " << static_cast<int>(c.mode) << " mass " << c.mass;
        EXPECT_NEAR(pig.movement->DebugVelocityValue, c.factor, 1e-5f);
        scene.DestroyImmediate(*pig.actor);
        scene.DestroyImmediate(*pig.body);
    }
}

TEST_F(PlayerMovementTest, TheSpeedBoosterMultiplierScalesTheStep) {
    Pig pig = MakePig({20, 0, 20});
    // The multiplier sits on the pig's tracer, and movement applies it on top of the mass factor.
    pig.tracer->multiplierSpeed = 2.0f;
    Step();
    TouchDown(*pig.movement, {100, 100});
    Pointer({400, 100});
    Step(5);
    const Vector3 before = pig.agent->transform().position();
    Step();
    EXPECT_NEAR(pig.agent->transform().position().x - before.x, 2.0f * FrameDistance(0.1f), 1e-4f);
}

TEST_F(PlayerMovementTest, AnUndefinedModeStopsThePigWithOneLogLine) {
    Pig pig = MakePig({20, 0, 20});
    Step();
    // Writing the stored key directly gets an undefined mode in after the pig has been set up
    // normally.
    engine::Prefs::SetInt("Current_Game_Mode", 7);
    TouchDown(*pig.movement, {100, 100});
    Pointer({400, 100});
    engine::LogCapture log;
    Step(10);
    // Ten frames, one entry: the failure must not fill the log by repeating every frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("out of"));
    EXPECT_NEAR(pig.agent->transform().position().x, 20.0f, 1e-5f);
}

TEST_F(PlayerMovementTest, LiftingTheFingerZeroesTheAnimationAndKeepsTheHeading) {
    Pig pig = MakePig({20, 0, 20});
    Step();
    TouchDown(*pig.movement, {100, 100});
    Pointer({0, 100});
    Step(10);
    ASSERT_GT(pig.movement->MoveSpeed(), 1.0f);
    const Vector3 heading = pig.agent->transform().forward();
    EXPECT_NEAR(heading.x, -1.0f, 1e-4f);

    Lift(*pig.movement);
    // Read before another frame runs, so lifting itself has to zero the values and empty the
    // buffer.
    EXPECT_EQ(pig.movement->MoveBlend(), 0.0f);
    EXPECT_EQ(pig.movement->MoveSpeed(), 0.0f);
    EXPECT_TRUE(pig.movement->controlBuffer.empty());
    const Vector3 at = pig.agent->transform().position();
    Step(10);
    EXPECT_NEAR(glm::length(pig.agent->transform().position() - at), 0.0f, 1e-5f);
    // Without a stick there is no direction to turn to, so the last heading must stay.
    EXPECT_NEAR(glm::dot(pig.agent->transform().forward(), heading), 1.0f, 1e-5f);
    EXPECT_EQ(pig.animator->GetFloat("walk_blend"), 0.0f);
    EXPECT_EQ(pig.animator->GetFloat("walk_speed"), 0.0f);
    EXPECT_EQ(pig.movement->DebugVelocityValue, 0.0f);
}

TEST_F(PlayerMovementTest, TheWalkAnimationFollowsTheStick) {
    Pig pig = MakePig({20, 0, 20});
    Step();
    TouchDown(*pig.movement, {100, 100});
    Pointer({120, 100});
    // The drag of 20 px is a stick of 0.2 once the buffer has filled, hence blend 0.4 and speed
    // 0.3.
    Step(5);
    EXPECT_NEAR(pig.animator->GetFloat("walk_blend"), 0.4f, 1e-4f);
    EXPECT_NEAR(pig.animator->GetFloat("walk_speed"), 0.3f, 1e-4f);
}

TEST_F(PlayerMovementTest, NothingMovesWhileTheLevelIsCompletedOrTheClockIsStopped) {
    Pig pig = MakePig({20, 0, 20});
    Step();
    TouchDown(*pig.movement, {100, 100});
    Pointer({400, 100});
    StaticData::isLevelCompleted = true;
    Step(20);
    EXPECT_NEAR(pig.agent->transform().position().x, 20.0f, 1e-5f);

    StaticData::isLevelCompleted = false;
    TimeUtility::Stop();
    // Stopping the clock reaches the agent at once, without waiting for a frame.
    EXPECT_TRUE(pig.agent->isStopped());
    Step(20);
    EXPECT_NEAR(pig.agent->transform().position().x, 20.0f, 1e-5f);

    TimeUtility::Play();
    EXPECT_FALSE(pig.agent->isStopped());
    // The finger was never lifted, so the pig runs on without a new touch-down.
    Step(20);
    EXPECT_GT(pig.agent->transform().position().x, 21.0f);
}

TEST_F(PlayerMovementTest, SetUpPutsTheAgentOnTheMeshAndTakesOverTurning) {
    // The start height of 0.4 is off the mesh on purpose: the first frame has to bring the agent
    // down to 0 and leave x alone.
    Pig pig = MakePig({12, 0.4f, 13});
    EXPECT_TRUE(pig.agent->updateRotation());
    Step();
    // Movement sets the heading itself, and an agent that also turned the body would work against
    // it. The other tests step once before touching down so that this is done.
    EXPECT_FALSE(pig.agent->updateRotation());
    EXPECT_NEAR(pig.agent->transform().position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(pig.agent->transform().position().x, 12.0f, 1e-3f);
}

class CloneControlTest : public PlayerMovementTest {
protected:
    // The two pigs start far apart, and the clone's mass of 10 is its base, so it runs at exactly
    // 0.08. The Step sets both up before a test touches down.
    CloneControlTest() {
        engine::GameObject& go = scene.CreateGameObject("Cloner");
        cloner = &go.AddComponent<PlayerCloner>();
        player = MakePig({10, 0, 10});
        clone = MakePig({30, 0, 30}, true, 10);
        Step();
    }
    PlayerCloner* cloner = nullptr;
    Pig player;
    Pig clone;
};

TEST_F(CloneControlTest, AControllableCloneIsSteeredWithThePlayer) {
    cloner->IsCloneControlable = true;
    TouchDown(*player.movement, {100, 100});
    // The touch is passed on within TouchDown, with the same centre, before any frame runs.
    EXPECT_TRUE(clone.movement->IsControlled());
    EXPECT_EQ(clone.movement->controlOrigin, Vector2(100, 100));
    Pointer({100, 400});
    Step(6);
    EXPECT_GT(player.agent->transform().position().z, 10.2f);
    EXPECT_GT(clone.agent->transform().position().z, 30.2f);
    // The clone runs at its own base speed.
    const Vector3 before = clone.agent->transform().position();
    Step();
    EXPECT_NEAR(clone.agent->transform().position().z - before.z, FrameDistance(0.08f), 1e-4f);

    Lift(*player.movement);
    // Lifting is passed on just as directly as touching down.
    EXPECT_FALSE(clone.movement->IsControlled());
    EXPECT_EQ(clone.movement->MoveSpeed(), 0.0f);
}

TEST_F(CloneControlTest, ACloneThatBecomesControllableStartsFromThePlayersCentre) {
    TouchDown(*player.movement, {100, 100});
    Pointer({150, 100});
    Step(3);
    EXPECT_FALSE(clone.movement->IsControlled()) << "still sliding: not steered";
    EXPECT_NEAR(clone.agent->transform().position().x, 30.0f, 1e-5f);

    cloner->IsCloneControlable = true;  // the slide has ended
    Step();
    EXPECT_TRUE(clone.movement->IsControlled());
    // Taking the pointer's present place as centre instead would leave the clone with no
    // deflection while the player runs.
    EXPECT_EQ(clone.movement->controlOrigin, player.movement->controlOrigin);
    // The clone fills its own buffer, so its stick matches the player's 0.5 only after five
    // frames.
    Step(5);
    EXPECT_NEAR(clone.movement->DebugControlValue, player.movement->DebugControlValue, 1e-5f);

    Lift(*player.movement);
    Step();
    EXPECT_FALSE(clone.movement->IsControlled());
}

TEST_F(CloneControlTest, AnUncontrollableCloneIgnoresTheFinger) {
    TouchDown(*player.movement, {100, 100});
    Pointer({400, 100});
    Step(10);
    EXPECT_FALSE(clone.movement->IsControlled());
    EXPECT_NEAR(clone.agent->transform().position().x, 30.0f, 1e-5f);
    // The argument tells the two apart: false finds the player's movement, true the clone's.
    EXPECT_EQ(PlayerMovement::Find(false), player.movement);
    EXPECT_EQ(PlayerMovement::Find(true), clone.movement);
}

TEST_F(CloneControlTest, TheCloneSpeedsUpWithItsOwnMass) {
    cloner->IsCloneControlable = true;
    clone.food->mass = 110;  // 100 above the base
    TouchDown(*player.movement, {100, 100});
    Pointer({100, 400});
    Step(6);
    const Vector3 before = clone.agent->transform().position();
    Step();
    // The expected factor is 0.08 + 0.1 = 0.18; the player's own mass plays no part in it.
    EXPECT_NEAR(clone.agent->transform().position().z - before.z, FrameDistance(0.08f + 0.001f * 100), 1e-4f);
}

}  // namespace
