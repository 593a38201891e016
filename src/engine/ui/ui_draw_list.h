#pragma once
// What the UI toolkit hands to the renderer each frame: textured, coloured triangles in screen
// pixels (origin bottom-left, y up, like Input), in draw order, with optional clip rectangles.
// Textures are CPU images owned by the UI (glyph atlases, sprites drawn in code); the renderer
// uploads one again whenever its version changes.
#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

struct UiTexture {
    std::uint32_t id = 0;       // unique per texture for the process
    std::uint32_t version = 0;  // bumped whenever pixels change
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, row 0 at the top
};

struct UiVertex {
    Vector2 position;  // pixels
    Vector2 uv;        // 0..1, v = 0 at the top row of the texture
    Color color;       // multiplied with the texture (straight alpha)
};

struct UiDrawCommand {
    const UiTexture* texture = nullptr;  // nullptr: plain colour (white texture)
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clip = false;
    Rect clipRect;  // pixels, when clip is set
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace engine::ui
