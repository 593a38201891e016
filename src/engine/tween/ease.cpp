/*
 * Maps normalised time to eased progress through one switch, and converts easings to and from
 * their names. EvaluateEase clamps the time first, so the formulas and the helpers for the power,
 * bounce and elastic families work on values from 0 to 1. ParseEase and EaseName share one name
 * table, which makes them inverses for the listed easings.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float PowInt(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

float InPow(float t, int n) { return PowInt(t, n); }
// The Out form is the In form turned about the centre, 1 - f(1 - t); InBounce uses the same
// identity the other way round.
float OutPow(float t, int n) { return 1.0f - PowInt(1.0f - t, n); }
float InOutPow(float t, int n) {
    // The factor 2^(n - 1) brings this half to 0.5 at t = 0.5, where the other half takes over:
    // for n = 3, 4 * 0.125 = 0.5.
    if (t < 0.5f) return PowInt(2.0f, n - 1) * PowInt(t, n);
    return 1.0f - PowInt(-2.0f * t + 2.0f, n) * 0.5f;
}

// Four parabolas of equal steepness, shifted so that neighbours meet at 1. Since k = d * d, the
// first reaches 1 at t = 1 / d; the others dip to 0.75, 0.9375 and 0.984375 in their middles, and
// the last ends at 1 for t = 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

struct Elastic {
    float amplitude;
    float period;
    float shift;
};
// Chooses the phase shift for which amplitude * sin(-shift * 2 pi / period) is -1, so that
// OutElastic starts from -1 + 1 = 0. At amplitude 1, asin(1) gives a quarter of the period, the
// same as the first branch. Below 1, 1 / amplitude would lie outside the domain of asin, so the
// amplitude is raised to 1.
Elastic ElasticShape(float parameter, float period, float defaultPeriod) {
    Elastic e{parameter, period > 0.0f ? period : defaultPeriod, 0.0f};
    if (e.amplitude < 1.0f) {
        e.amplitude = 1.0f;
        e.shift = e.period * 0.25f;
    } else {
        e.shift = e.period / kTwoPi * std::asin(1.0f / e.amplitude);
    }
    return e;
}

// Indexed by the integer value of Ease, from Unset at 0 to InOutBounce at 31. A new easing needs
// the same position here as in the enum, or both name lookups go wrong.
constexpr std::array<std::string_view, 32> kNames = {
    "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};

}  // namespace

float EvaluateEase(Ease ease, float t, float parameter, float period) {
    if (!(t > 0.0f)) t = 0.0f;  // NaN included
    if (t > 1.0f) t = 1.0f;
    // Used by the Back easings only; the Elastic ones pass the raw parameter on as their
    // amplitude.
    const float overshoot = parameter > 0.0f ? parameter : kDefaultOvershoot;
    switch (ease) {
        case Ease::Unset:
            // Drops the parameter and period. The recursion ends after one step because
            // kDefaultEase is not Unset itself.
            return EvaluateEase(kDefaultEase, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // The exponential does not reach 0: at t = 0 it would give 2^-10, about 0.001, so the
            // start is returned exactly. The other Expo easings pin their ends for the same
            // reason.
            return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            return 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InElastic: {
            // At t = 0 the wave still has 2^-10 of its amplitude, so the ends are returned as they
            // are to avoid a small jump.
            if (t == 0.0f || t == 1.0f) return t;
            const Elastic e = ElasticShape(parameter, period, kDefaultElasticPeriod);
            const float u = t - 1.0f;
            return -(e.amplitude * std::exp2(10.0f * u) * std::sin((u - e.shift) * kTwoPi / e.period));
        }
        case Ease::OutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const Elastic e = ElasticShape(parameter, period, kDefaultElasticPeriod);
            return e.amplitude * std::exp2(-10.0f * t) * std::sin((t - e.shift) * kTwoPi / e.period) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const Elastic e = ElasticShape(parameter, period, kDefaultElasticPeriod * 1.5f);
            // u runs from -1 to 1, and the wave swells up to u = 0 and fades after it. There
            // amplitude * wave is -1, so both branches give 0.5 and the halves join.
            const float u = 2.0f * t - 1.0f;
            const float wave = std::sin((u - e.shift) * kTwoPi / e.period);
            if (u < 0.0f) return -0.5f * e.amplitude * std::exp2(10.0f * u) * wave;
            return 0.5f * e.amplitude * std::exp2(-10.0f * u) * wave + 1.0f;
        }
        case Ease::InBack:
            // The bracket is negative while t is below overshoot / (overshoot + 1), about 0.63 by
            // default, so progress first dips below 0.
            return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = overshoot * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only with a value outside the enum, for instance one cast from a stored number; it
    // then behaves like Linear.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    // The position in the table is the enum value. The match is exact, including upper and lower
    // case.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // A negative value becomes a huge one in the unsigned cast, so this single comparison covers
    // both ends of the range.
    return i < kNames.size() ? kNames[i] : std::string_view("Unknown");
}

}  // namespace engine
