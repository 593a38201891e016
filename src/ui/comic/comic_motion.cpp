/*
 * Computes a drawing's whole pose from the time since activation. Awake records the rest position,
 * scale and angle, OnEnable restarts the clock, and Update advances it and calls Pose. Pose starts
 * from the rest values each time, so only the clock accumulates and the drawing cannot drift.
 */
#include "ui/comic/comic_motion.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTau = 6.2831853f;

// A sine between -1 and 1; a period of zero or less gives 0 instead of a division by zero.
float Wave(float t, float period) { return period > 0.0f ? std::sin(kTau * t / period) : 0.0f; }

// 0..1 over `seconds` from `start`; 1 when there is no such phase.
float Progress(float t, float start, float seconds) {
    if (seconds <= 0.0f) return 1.0f;
    return std::clamp((t - start) / seconds, 0.0f, 1.0f);
}

// Springs past the end and settles: the pop of a cartoon.
float OutBack(float x) {
    // With these constants x = 0 gives 0, x = 0.5 about 1.09 and x = 1 gives 1.
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = x - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

float OutCubic(float x) {
    const float u = 1.0f - x;
    return 1.0f - u * u * u;
}
}  // namespace

void ComicMotion::Awake() {
    if (const auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) m_restPosition = rect->anchoredPosition;
    m_restScale = transform().localScale();
    m_restAngle = transform().localEulerAngles().z;
}

void ComicMotion::OnEnable() {
    m_time = 0.0f;
    // Posed at once, so a drawing that pops or slides in starts from its first pose and not from
    // its rest pose.
    Pose(0.0f);
}

void ComicMotion::Update() {
    m_time += engine::Time::unscaledDeltaTime();
    Pose(m_time);
}

void ComicMotion::Pose(float t) {
    // Sideways sway takes twice bobPeriod: at 1.2 seconds y repeats every 1.2 and x every 2.4,
    // which traces a figure of eight when both amplitudes are set.
    engine::Vector2 position = m_restPosition + engine::Vector2(bob.x * Wave(t, bobPeriod * 2.0f), bob.y * Wave(t, bobPeriod));
    float scale = 1.0f + pulse * Wave(t, pulsePeriod);
    float angle = m_restAngle + wobble * Wave(t, wobblePeriod) + spin * t;
    // The scale is 0 until the delay ends, which hides the drawing; without a pop, delay alone
    // does not hide it.
    if (popSeconds > 0.0f) scale *= t < delay ? 0.0f : std::max(0.0f, OutBack(Progress(t, delay, popSeconds)));
    if (slideSeconds > 0.0f) position += slideFrom * (1.0f - OutCubic(Progress(t, delay, slideSeconds)));
    if (growSeconds > 0.0f) scale *= growFrom + (growTo - growFrom) * OutBack(Progress(t, growDelay, growSeconds));
    if (floatSeconds > 0.0f && t >= delay) {
        // With delay 1 and floatSeconds 2, t = 4 gives phase 0.5: half of floatBy and 0.75 of the
        // size.
        const float phase = std::fmod(t - delay, floatSeconds) / floatSeconds;
        position += floatBy * phase;
        scale *= 1.0f - phase * phase;
    }
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(position);
    transform().SetLocalScale(m_restScale * scale);
    transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void ComicMotion::Load(const engine::ConfigReader& r, engine::TemplateContext&) {
    r.Field("bob", bob);
    r.Field("bobPeriod", bobPeriod, 0.05f, 60.0f);
    r.Field("pulse", pulse, 0.0f, 2.0f);
    r.Field("pulsePeriod", pulsePeriod, 0.05f, 60.0f);
    r.Field("wobble", wobble, 0.0f, 180.0f);
    r.Field("wobblePeriod", wobblePeriod, 0.05f, 60.0f);
    r.Field("spin", spin, -3600.0f, 3600.0f);
    r.Field("delay", delay, 0.0f, 60.0f);
    r.Field("popSeconds", popSeconds, 0.0f, 10.0f);
    r.Field("slideFrom", slideFrom);
    r.Field("slideSeconds", slideSeconds, 0.0f, 10.0f);
    r.Field("growFrom", growFrom, 0.0f, 20.0f);
    r.Field("growTo", growTo, 0.0f, 20.0f);
    r.Field("growDelay", growDelay, 0.0f, 60.0f);
    r.Field("growSeconds", growSeconds, 0.0f, 10.0f);
    r.Field("floatBy", floatBy);
    r.Field("floatSeconds", floatSeconds, 0.0f, 60.0f);
}
