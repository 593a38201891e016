#pragma once
#include "engine/core/math.h"

class ColorExtensions {
public:
    static engine::Color WithAlpha(const engine::Color& color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }
    /// The 8-bit red, green and blue packed as red * 65536 + green * 256 + blue (alpha dropped).
    static int ToInt(const engine::Color& color);
    /// The opposite of ToInt, opaque.
    static engine::Color FromInt(int rgb);
};
