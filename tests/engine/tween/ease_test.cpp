/*
 * Checks the easing functions against properties that all of them share and against single known
 * values. The table kAll drives the tests for end points, clamping and names, while kKnown pins
 * the shape of a curve at chosen times. The tuning parameters and the parsing of unknown names are
 * checked on their own.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Leaves out Unset, which stands for the default and is covered in kKnown. An easing missing here
// would skip the end point, clamping and name tests.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

struct Known {
    Ease ease;
    float t;
    float expected;
};

// For example, InQuad at 0.5 is 0.5 squared, 0.25, and InOutQuad at 0.25 is 2 * 0.0625 = 0.125.
// Back and Elastic may leave the range from 0 to 1 on the way, hence values such as 1.0876975 and
// -0.015625.
constexpr Known kKnown[] = {
    {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},  {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InElastic, 0.5f, -0.015625f}, {Ease::Unset, 0.5f, 0.75f},  // the default is OutQuad
};

}  // namespace

TEST(EaseTest, EveryEasingStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, KnownValues) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(std::string(EaseName(k.ease)) + " at " + std::to_string(k.t));
        EXPECT_NEAR(EvaluateEase(k.ease, k.t), k.expected, 1e-5f);
    }
}

TEST(EaseTest, TimeOutsideTheUnitRangeIsClamped) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(EvaluateEase(ease, -0.5f), EvaluateEase(ease, 0.0f));
        EXPECT_EQ(EvaluateEase(ease, 7.0f), EvaluateEase(ease, 1.0f));
        // NaN fails every ordered comparison, so it can slip through a plain clamp; it has to
        // count as time 0.
        EXPECT_EQ(EvaluateEase(ease, std::nanf("")), EvaluateEase(ease, 0.0f));
    }
}

TEST(EaseTest, BackOvershootAndElasticAmplitudeAreTunable) {
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.5f, 3.0f), EvaluateEase(Ease::OutBack, 0.5f));
    // An overshoot of 0 selects the default rather than switching the overshoot off.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.0f), EvaluateEase(Ease::OutBack, 0.5f, kDefaultOvershoot), 1e-6f);
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.3f, 2.0f, 0.5f), EvaluateEase(Ease::OutElastic, 0.3f));
}

TEST(EaseTest, NamesRoundTrip) {
    // Also shows that the names are distinct, as a shared name could parse back to only one of its
    // easings.
    for (Ease ease : kAll) EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    EXPECT_EQ(ParseEase("OutWobble"), std::nullopt);
    EXPECT_EQ(ParseEase(""), std::nullopt);
}
