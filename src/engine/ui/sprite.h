#pragma once
// Sprites: named regions of CPU images, packed into shared atlas textures. The library comes with
// sprites drawn in code (squares, rounded panels for 9-slicing, circles, rings, arrows and the
// game's icons); rich text finds them by name in <sprite name="..."> tags.
//
//   built in: white, rounded_rect, rounded_outline, circle, soft_circle, ring, arrow, play, pause,
//             check, cross, star, star_empty, heart, heart_empty, coin, gem, lock, gear, clock, trophy
//
// A sprite can also be known by a second name (Alias), so that texts written for other art (a
// game's own icon names in its text tables) find a built-in drawing.
#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct Sprite {
    std::string name;
    const UiTexture* texture = nullptr;
    /// Pixels in the texture, y down from the top row.
    Rect region;
    /// 9-slice borders in pixels: left, bottom, right, top.
    Vector4 border{0.0f};

    Vector2 size() const { return {region.width, region.height}; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    /// Texture coordinates of a point given as fractions of the sprite (0,0 lower-left, 1,1 upper-right).
    Vector2 UvAt(const Vector2& fraction) const;
};

class SpriteLibrary {
public:
    /// The sprite named `name`, or nullptr. The built-in sprites exist from the first call.
    static const Sprite* Find(std::string_view name);
    /// Adds (or replaces) a sprite from RGBA pixels (row 0 at the top). The pointer stays valid
    /// for the process; replacing keeps the old pixels alive.
    static const Sprite* Register(std::string name, int width, int height, const std::vector<std::uint8_t>& rgba,
                                  const Vector4& border = Vector4(0.0f));
    /// Loads a PNG under data/ ("Textures/Logo" -> data/Textures/Logo.png). Logs an error naming
    /// the file and returns nullptr when it is missing or unreadable.
    static const Sprite* LoadPng(std::string name, std::string_view resourcePath,
                                 const Vector4& border = Vector4(0.0f));
    /// Makes `name` find the sprite `existing` (both names then give the same pixels). Logs an
    /// error naming both and returns nullptr when `existing` is unknown.
    static const Sprite* Alias(std::string name, std::string_view existing);
    static std::vector<std::string> Names();
};

}  // namespace engine::ui
