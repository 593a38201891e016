#pragma once
// The uniform picks among a sound's clips or sources. It draws from a generator of its own, not the
// game's: whether a sound plays (muted, thinned out) must never change how a seeded match goes.
#include <random>

inline std::minstd_rand& SoundGenerator() {
    static std::minstd_rand generator(0x50D5u);
    return generator;
}

/// A uniform index in [0, count); 0 when count < 2.
inline int SoundVariation(int count) {
    if (count < 2) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(SoundGenerator());
}

/// Uniform in [0, 1).
inline float SoundDraw() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(SoundGenerator()); }
