/*
 * Checks how a behaviour's coroutines are started, resumed by Tick, nested and stopped. Small
 * coroutines report through pointers to the test's local variables, so the expected counts show in
 * which frame each part of a body ran. A routine belongs to the runner that started it and ends
 * when that is deactivated or destroyed.
 */
#include "engine/core/time.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Runner : Behaviour {};

// Has no end of its own, so it runs until stopped, and the counter equals the number of times it
// was resumed plus one.
Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame{};
    }
}

Routine WaitThenSet(float seconds, bool realtime, bool* flag) {
    if (realtime)
        co_await WaitRealtime{seconds};
    else
        co_await WaitSeconds{seconds};
    *flag = true;
}

Routine Child(int* steps) {
    ++*steps;
    co_await NextFrame{};
    ++*steps;
}

Routine Parent(int* steps, bool* done) {
    // Runs the child to its first wait within the same call, and continues in the same frame in
    // which the child finishes.
    co_await Child(steps);
    *done = true;
}

}  // namespace

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        runner = &scene.CreateGameObject("R").AddComponent<Runner>();
    }
    void TearDown() override { Time::Reset(); }
    Scene scene;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    int counter = 0;
    RoutineId id = runner->StartRoutine(CountFrames(&counter));
    EXPECT_EQ(counter, 1);
    scene.Tick(0.016);
    scene.Tick(0.016);
    EXPECT_EQ(counter, 3);
    runner->StopRoutine(id);
    scene.Tick(0.016);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(scene.routineCount(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitStallsAtTimeScaleZeroRealtimeDoesNot) {
    bool game = false, real = false;
    runner->StartRoutine(WaitThenSet(0.5f, false, &game));
    runner->StartRoutine(WaitThenSet(0.5f, true, &real));
    Time::SetTimeScale(0.0f);
    // Sixty frames are one second of real time, twice the wait, while game time stands still.
    for (int i = 0; i < 60; ++i) scene.Tick(1.0 / 60);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1.0f);
    // Thirty frames make 0.5 s on paper; one more leaves room for rounding.
    for (int i = 0; i < 31; ++i) scene.Tick(1.0 / 60);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    bool open = false, reached = false;
    // Takes pointers as parameters because those are copied into the coroutine. Captures would
    // live in the lambda object, which is gone after this statement.
    runner->StartRoutine([](bool* o, bool* r) -> Routine {
        co_await WaitUntil{[o] { return *o; }};
        *r = true;
    }(&open, &reached));
    scene.Tick(0.016);
    EXPECT_FALSE(reached);
    open = true;
    scene.Tick(0.016);
    EXPECT_TRUE(reached);

    int steps = 0;
    bool done = false;
    runner->StartRoutine(Parent(&steps, &done));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(done);
    scene.Tick(0.016);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopsWhenObjectIsDeactivatedOrDestroyed) {
    int counter = 0;
    runner->StartRoutine(CountFrames(&counter));
    runner->gameObject().SetActive(false);
    scene.Tick(0.016);
    EXPECT_EQ(counter, 1);
    // Switching the object on again does not revive the old routine: the count goes from 1 to 2
    // only through the new start.
    runner->gameObject().SetActive(true);
    runner->StartRoutine(CountFrames(&counter));
    scene.Destroy(runner->gameObject());
    scene.Tick(0.016);
    scene.Tick(0.016);
    EXPECT_EQ(counter, 3);  // started (2), one step in the destroying frame (3), then gone
    EXPECT_EQ(scene.routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    int counter = 0;
    RoutineId id = 0;
    id = runner->StartRoutine([](Runner* r, RoutineId* self, int* c) -> Routine {
        co_await NextFrame{};
        ++*c;
        // Reads the id after the first wait, since StartRoutine must return before id is set. The
        // body runs on to its next wait and is not resumed from there.
        r->StopRoutine(*self);
        co_await NextFrame{};
        ++*c;
    }(runner, &id, &counter));
    scene.Tick(0.016);
    scene.Tick(0.016);
    EXPECT_EQ(counter, 1);
}
