#pragma once
// Small building blocks of the synthesizer: oscillators with a table sine and band-limited
// (PolyBLEP) square and saw, noise, envelopes, filters and buffer helpers. Mono float at a fixed
// rate. Written for speed: every clip of the game is made at start-up.
#include <cstdint>
#include <vector>

namespace engine::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

float MidiToHz(float note);
/// sin(2*pi*phase) for phase in [0, 1) (any value is wrapped).
float SineTurns(float phase);

enum class Wave { Sine, Triangle, Square, Saw };

/// A phase-accumulating oscillator. Square and saw are band-limited with PolyBLEP.
class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, float duty = 0.5f) : m_wave(wave), m_duty(duty) {}
    /// One sample at `hz`; the phase carries on between calls, so the frequency may glide.
    float Next(float hz);
    void SetPhase(float turns) { m_phase = turns; }

private:
    Wave m_wave;
    float m_duty;
    float m_phase = 0.0f;
};

/// White noise in [-1, 1] (xorshift; fixed seed so every run makes the same clips).
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9e3779b9u) : m_state(seed ? seed : 1u) {}
    float Next();
    /// Uniform in [0, 1).
    float Uniform();
    std::uint32_t NextInt();

private:
    std::uint32_t m_state;
};

/// Attack-decay-sustain-release gain at time t (seconds) of a note held for `held` seconds.
float Adsr(float t, float held, float attack, float decay, float sustain, float release);
/// Linear attack then exponential decay with this time constant (seconds).
float Percussive(float t, float attack, float decayTime);

/// One-pole low-pass; `hz` may change per sample.
class OnePole {
public:
    float LowPass(float x, float hz);
    float HighPass(float x, float hz) { return x - LowPass(x, hz); }

private:
    float m_y = 0.0f;
};

/// State-variable filter (topology-preserving transform): low, band and high outputs at once.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    /// q about 0.5 (soft) to 10 (ringing).
    Out Process(float x, float hz, float q);

private:
    float m_ic1 = 0.0f;
    float m_ic2 = 0.0f;
    float m_hz = -1.0f;  // the cutoff `m_g` was computed for
    float m_g = 0.0f;
};

/// Scales so the largest magnitude is `peak` (nothing for silence).
void Normalize(std::vector<float>& samples, float peak);
/// Linear fade-in and fade-out over these many samples, so a clip starts and ends at 0.
void FadeEdges(std::vector<float>& samples, int fadeInSamples, int fadeOutSamples);
int Seconds(float seconds);

}  // namespace engine::synth
