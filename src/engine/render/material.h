#pragma once
// How a surface looks: a colour, an emission that ignores light, an optional texture. Colours are
// the sRGB values a designer picks; the backend lights them in linear space. Colour and emission
// travel with each instance, so parts that differ only in colour still share one draw call.
#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// An RGBA image in CPU memory, row 0 at the top. The backend uploads it again when version changes.
struct Texture {
    Texture();
    /// Unique per texture for the process.
    std::uint32_t id;
    std::uint32_t version = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
using TexturePtr = std::shared_ptr<const Texture>;

enum class BlendMode { Opaque, Transparent };

struct Material {
    Color color = Color::White();
    /// Added after lighting; black for none.
    Color emission = Color::Black();
    TexturePtr texture;
    BlendMode blend = BlendMode::Opaque;
    /// Ignores the light entirely (particles, markers).
    bool unlit = false;
};

}  // namespace engine
