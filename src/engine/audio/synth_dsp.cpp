/*
 * Supplies the signal pieces that a sound recipe chains once per sample: an oscillator or noise
 * source, a filter, then an envelope gain. Oscillators, noise and filters hold state between
 * calls, so each voice needs its own and must step through its samples in order. The envelopes
 * depend on nothing but the time passed in. The buffer helpers work on a finished clip, with
 * levels set before the edges are faded.
 */
#include "engine/audio/synth_dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {

namespace {

constexpr int kTableSize = 2048;

// Built once, on first use. The extra entry at index 2048 lets SineTurns read t[i + 1] when i is
// 2047.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * M_PI * i / kTableSize));
        return t;
    }();
    return table;
}

// Correction for a jump at phase 0, nonzero only within one step of it. For the saw at t = 0 it
// gives -1, so the output is -1 + 1 = 0, the middle of the jump.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float SineTurns(float phase) {
    phase -= std::floor(phase);
    const float x = phase * kTableSize;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

float Oscillator::Next(float hz) {
    const float dt = std::clamp(hz / kSampleRate, 0.0f, 0.5f);
    const float t = m_phase;
    float out = 0.0f;
    switch (m_wave) {
        case Wave::Sine:
            out = SineTurns(t);
            break;
        case Wave::Triangle:
            out = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
            break;
        case Wave::Saw:
            out = 2.0f * t - 1.0f - PolyBlep(t, dt);
            break;
        case Wave::Square: {
            out = t < m_duty ? 1.0f : -1.0f;
            out += PolyBlep(t, dt);
            // Shifts the phase so that the falling edge sits at 0: with duty 0.3, t = 0.3 gives t2
            // = 1, wrapped to 0.
            float t2 = t + 1.0f - m_duty;
            t2 -= std::floor(t2);
            out -= PolyBlep(t2, dt);
            break;
        }
    }
    m_phase += dt;
    if (m_phase >= 1.0f) m_phase -= 1.0f;
    return out;
}

std::uint32_t Noise::NextInt() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

// Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
float Noise::Uniform() { return static_cast<float>(NextInt() >> 8) / 16777216.0f; }

float Noise::Next() { return Uniform() * 2.0f - 1.0f; }

float Adsr(float t, float held, float attack, float decay, float sustain, float release) {
    if (t < 0.0f) return 0.0f;
    auto level = [&](float u) {
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
        return sustain;
    };
    if (t < held) return level(t);
    const float r = t - held;
    if (r >= release) return 0.0f;
    // Release starts from the level reached at `held`, so a note let go during attack or decay
    // does not jump.
    return level(held) * (1.0f - r / release);
}

float Percussive(float t, float attack, float decayTime) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decayTime);
}

float OnePole::LowPass(float x, float hz) {
    const float a = 1.0f - std::exp(-kTwoPi * std::clamp(hz, 1.0f, kSampleRate * 0.45f) / kSampleRate);
    m_y += a * (x - m_y);
    return m_y;
}

Svf::Out Svf::Process(float x, float hz, float q) {
    // The tangent is costly, so it is recomputed only when the cutoff changes.
    if (hz != m_hz) {
        m_hz = hz;
        m_g = std::tan(kPi * std::clamp(hz, 10.0f, kSampleRate * 0.45f) / kSampleRate);
    }
    const float g = m_g;
    const float k = 1.0f / std::max(q, 0.1f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - m_ic2;
    const float v1 = a1 * m_ic1 + a2 * v3;
    const float v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
    m_ic1 = 2.0f * v1 - m_ic1;
    m_ic2 = 2.0f * v2 - m_ic2;
    return {v2, v1, x - k * v1 - v2};
}

void Normalize(std::vector<float>& samples, float peak) {
    float max = 0.0f;
    for (float s : samples) max = std::max(max, std::abs(s));
    // Near silence is left as it is; dividing by such a peak would blow up the samples or divide
    // by zero.
    if (max <= 1e-9f) return;
    const float scale = peak / max;
    for (float& s : samples) s *= scale;
}

void FadeEdges(std::vector<float>& samples, int fadeInSamples, int fadeOutSamples) {
    const int n = static_cast<int>(samples.size());
    // A clip shorter than a fade gets a fade over its whole length, which keeps the indices in
    // range.
    fadeInSamples = std::min(fadeInSamples, n);
    fadeOutSamples = std::min(fadeOutSamples, n);
    for (int i = 0; i < fadeInSamples; ++i) samples[i] *= static_cast<float>(i) / fadeInSamples;
    for (int i = 0; i < fadeOutSamples; ++i) samples[n - 1 - i] *= static_cast<float>(i) / fadeOutSamples;
}

int Seconds(float seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

}  // namespace engine::synth
