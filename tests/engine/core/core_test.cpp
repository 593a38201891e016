/*
 * Exercises the core helpers one by one: event subscriptions, the seeded random source, log
 * capture and the rotation and bounds math. The tests share no fixture. Random and Log keep their
 * state behind static calls, so those tests set the seed or the switch themselves before relying
 * on it.
 */
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(EventTest, TokensUnsubscribeAndRaisesAreSafeAgainstChanges) {
    Event<int> event;
    int a = 0, b = 0;
    // Declared outside the block so that it outlives first: the last raise must reach this handler
    // alone.
    Subscription late;
    {
        Subscription first = event.Subscribe([&](int v) {
            a += v;
            // Subscribing during a raise takes effect from the next raise.
            if (!late) late = event.Subscribe([&](int w) { b += w; });
        });
        event.Invoke(1);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 0);
        event.Invoke(2);
        EXPECT_EQ(b, 2);
    }
    // The first handler's token is gone, so a stays at 1 + 2 = 3, while b grows from 2 to 7.
    event.Invoke(5);
    EXPECT_EQ(a, 3) << "the destroyed token unsubscribed";
    EXPECT_EQ(b, 7);

    // A handler removed by an earlier handler in the same raise is not called.
    Event<> e;
    int calls = 0;
    Subscription second;
    // The order matters: killer subscribes first and so runs first. It captures second by
    // reference, which lets it reset a token that is assigned only on the next line.
    Subscription killer = e.Subscribe([&] { second.Reset(); });
    second = e.Subscribe([&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(RandomTest, SeededRunsRepeatAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Value());
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Value(), first[static_cast<std::size_t>(i)]);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int r = Random::Range(0, 3);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 3);
        // Integer ranges leave out the upper bound, so 2 is the highest value of Range(0, 3) and
        // has to turn up in 2000 draws.
        sawTop |= r == 2;
        const float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawTop);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(LogTest, CaptureCollectsLinesAndRespectsTheSwitch) {
    // With logging off, the capture must still collect lines, then put the switch back to off.
    Log::SetEnabled(false);
    {
        LogCapture capture;
        Log::Warning("value {}", 3);
        EXPECT_TRUE(capture.Contains("value 3"));
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    }
    EXPECT_FALSE(Log::IsEnabled()) << "capture restores the switch";
    Log::SetEnabled(true);
}

TEST(MathTest, EulerRoundTripAndLookRotation) {
    const Vector3 angles{30.0f, 45.0f, 10.0f};
    const Vector3 back = ToEulerDegrees(EulerDegrees(angles));
    EXPECT_NEAR(back.x, angles.x, 1e-3f);
    EXPECT_NEAR(back.y, angles.y, 1e-3f);
    EXPECT_NEAR(back.z, angles.z, 1e-3f);
    const Quaternion q = LookRotation({1, 0, 0});
    const Vector3 f = q * Vec3::forward;
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    // Built from centre and size, so it reaches from -1 to 1 on each axis: 1 is inside, 1.1 is
    // not.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.1f, 0, 0}));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(b.max().x, 3.0f);
}
