/*
 * Converts colours between float channels and one packed 24-bit integer.
 */
#include "core/color_extensions.h"

#include <cmath>

namespace {
// Clamping first keeps the result within one byte: 0.5 gives 127.5, rounded to 128, and 1.7 gives
// 255.
int Channel(float value) { return static_cast<int>(std::lround(engine::Clamp01(value) * 255.0f)); }
}  // namespace

int ColorExtensions::ToInt(const engine::Color& color) {
    return Channel(color.r) * 65536 + Channel(color.g) * 256 + Channel(color.b);
}

engine::Color ColorExtensions::FromInt(int rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}
