#pragma once
// Robert Penner's easing equations on normalised time: every function maps t in [0, 1] to a
// progress that is 0 at t = 0 and 1 at t = 1 (Elastic and Back overshoot in between).
// The integer values are stable so configuration files can store an easing as a number.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Unset = 0,  // the default easing (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// What Ease::Unset stands for, and the easing of a new tween.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Overshoot of the Back easings (10% overshoot).
inline constexpr float kDefaultOvershoot = 1.70158f;
/// Period of the Elastic easings (InOutElastic uses 1.5 times this).
inline constexpr float kDefaultElasticPeriod = 0.3f;

/// Progress at normalised time t (clamped to [0, 1]). For Back, parameter is the overshoot; for
/// Elastic it is the amplitude (values below 1 mean 1) and period the oscillation period; a
/// parameter or period of 0 or less means the default. Other easings ignore both.
float EvaluateEase(Ease ease, float t, float parameter = 0.0f, float period = 0.0f);

/// "OutBack" and the like; nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
