#pragma once
// Appends triangles to a UiDrawList, starting a new draw command only when the texture or the
// clip rectangle changes, so consecutive graphics that share a texture batch together.
#include "engine/ui/ui_draw_list.h"

#include <cstdint>
#include <optional>

namespace engine::ui {

/// A fresh texture id, unique for the process.
std::uint32_t NewUiTextureId();

class UiMeshBuilder {
public:
    explicit UiMeshBuilder(UiDrawList& list) : m_list(list) {}

    void SetTexture(const UiTexture* texture) { m_texture = texture; }
    void SetClip(std::optional<Rect> clip) { m_clip = clip; }

    std::uint32_t AddVertex(const Vector2& position, const Vector2& uv, const Color& color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Corners counter-clockwise from the lower-left; uv of the lower-left and upper-right.
    void AddQuad(const Vector2 (&corners)[4], const Vector2& uvLowerLeft, const Vector2& uvUpperRight,
                 const Color& color);

    UiDrawList& list() { return m_list; }

private:
    UiDrawCommand& Current();

    UiDrawList& m_list;
    const UiTexture* m_texture = nullptr;
    std::optional<Rect> m_clip;
};

}  // namespace engine::ui
