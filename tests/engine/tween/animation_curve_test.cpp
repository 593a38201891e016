/*
 * Checks the value of a keyframe curve between, on and outside its keys. Each test builds a curve
 * from a factory or from keys given as time, value, incoming tangent and outgoing tangent, then
 * samples it with Evaluate.
 */
#include "engine/tween/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

TEST(AnimationCurveTest, LinearCurveIsAStraightLine) {
    // Runs from 2 to 6 over two seconds, a slope of 2, so time 0.5 gives 2 + 0.5 * 2 = 3.
    const AnimationCurve c = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    EXPECT_NEAR(c.Evaluate(0.5f), 3.0f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(1.0f), 4.0f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(1.5f), 5.0f, 1e-5f);
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideItsKeys) {
    const AnimationCurve c = AnimationCurve::Linear(1.0f, 10.0f, 2.0f, 20.0f);
    EXPECT_EQ(c.Evaluate(0.0f), 10.0f);
    EXPECT_EQ(c.Evaluate(5.0f), 20.0f);
    // A curve without keys has no end value to hold and gives 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, FlatTangentsGiveASmoothStep) {
    const AnimationCurve c = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3t^2 - 2t^3
    EXPECT_LT(c.Evaluate(0.1f), 0.1f);
}

TEST(AnimationCurveTest, HermiteUsesTheTangentsScaledByTheSegmentLength) {
    // Value 0 to 0 with slope 1 out of the first key and -1 into the second: a bump of height
    // span/4 in the middle (h10 + h11 at s = 1/2 gives 1/8 - (-1/8)).
    const AnimationCurve c({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -1.0f, 0.0f}});
    EXPECT_NEAR(c.Evaluate(1.0f), 0.5f, 1e-6f);
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve c({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}});
    // The first value holds right up to the second key, whose own time already gives the new
    // value.
    EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    AnimationCurve c({{1.0f, 1.0f}, {0.0f, 0.0f}});
    // Returns the index after sorting: 0.5 falls between the keys at 0 and 1.
    EXPECT_EQ(c.AddKey(0.5f, 7.0f), 1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 0.0f);
    EXPECT_EQ(c.keys()[2].time, 1.0f);
    EXPECT_EQ(c.Evaluate(0.5f), 7.0f);
    EXPECT_EQ(c.startTime(), 0.0f);
    EXPECT_EQ(c.endTime(), 1.0f);
}
