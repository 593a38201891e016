/*
 * Turns vertices and triangles into an indexed draw list, batching as it goes. Texture and clip
 * are sticky state; Current() compares them with the last command only when a triangle arrives, so
 * switching them without drawing leaves no empty command.
 */
#include "engine/ui/ui_mesh_builder.h"

#include <atomic>

namespace engine::ui {

// Counting starts at 1, which keeps 0 for a UiTexture that was given no id.
std::uint32_t NewUiTextureId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

std::uint32_t UiMeshBuilder::AddVertex(const Vector2& position, const Vector2& uv, const Color& color) {
    m_list.vertices.push_back({position, uv, color});
    return static_cast<std::uint32_t>(m_list.vertices.size() - 1);
}

UiDrawCommand& UiMeshBuilder::Current() {
    const bool clip = m_clip.has_value();
    const Rect clipRect = clip ? *m_clip : Rect{};
    if (!m_list.commands.empty()) {
        UiDrawCommand& last = m_list.commands.back();
        if (last.texture == m_texture && last.clip == clip && (!clip || last.clipRect == clipRect)) return last;
    }
    UiDrawCommand command;
    command.texture = m_texture;
    command.firstIndex = static_cast<std::uint32_t>(m_list.indices.size());
    command.clip = clip;
    command.clipRect = clipRect;
    m_list.commands.push_back(command);
    return m_list.commands.back();
}

// Current() must run before the insert, since a new command takes its firstIndex from the index
// count at that moment.
void UiMeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    UiDrawCommand& command = Current();
    m_list.indices.insert(m_list.indices.end(), {a, b, c});
    command.indexCount += 3;
}

void UiMeshBuilder::AddQuad(const Vector2 (&p)[4], const Vector2& uv0, const Vector2& uv1, const Color& color) {
    const std::uint32_t a = AddVertex(p[0], uv0, color);
    const std::uint32_t b = AddVertex(p[1], {uv1.x, uv0.y}, color);
    const std::uint32_t c = AddVertex(p[2], uv1, color);
    const std::uint32_t d = AddVertex(p[3], {uv0.x, uv1.y}, color);
    // Both triangles share the a-c diagonal: with four vertices already in the list, the indices
    // are 4, 5, 6 and 4, 6, 7.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

}  // namespace engine::ui
