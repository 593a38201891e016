/*
 * Keeps the description of a tile's quad and reports changes to the NavMeshWorld it is registered
 * with. The setters only mark the tile dirty; the mesh follows at the world's next Sync.
 */
#include "engine/nav/nav_mesh_surface_tile.h"

#include "engine/assets/config_reader.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/scene/game_object.h"

namespace engine {

void NavMeshSurfaceTile::SetWalkable(bool walkable) {
    m_walkable = walkable;
    Changed();
}

void NavMeshSurfaceTile::SetSize(const Vector2& size) {
    // The negated comparisons catch NaN too. The size is stored all the same, and Measure then
    // gives no valid placement for it, so the tile drops out of the mesh at the next sync.
    if (!(size.x > 0.0f) || !(size.y > 0.0f))
        Log::Warning("NavMeshSurfaceTile on '{}': size ({}, {}) must be positive; the tile adds no surface", name(),
                     size.x, size.y);
    m_size = size;
    Changed();
}

void NavMeshSurfaceTile::SetCenter(const Vector3& center) {
    m_center = center;
    Changed();
}

void NavMeshSurfaceTile::Changed() {
    if (m_world) m_world->MarkDirty(*this);
}

void NavMeshSurfaceTile::OnEnable() { scene().Service<NavMeshWorld>().Register(*this); }

void NavMeshSurfaceTile::OnDisable() {
    if (m_world) m_world->Unregister(*this);
}

void NavMeshSurfaceTile::Load(const ConfigReader& reader, TemplateContext& /*context*/) {
    std::string surface = "quad";
    reader.Field("surface", surface);
    if (surface != "quad" && surface != "none") reader.Fail("surface", "must be \"quad\" or \"none\"");
    m_walkable = surface == "quad";
    Vector2 size = m_size;
    reader.Field("size", size, 0.0f, kMaxWorldCoordinate);
    // A positive size is only demanded of a tile that starts out walkable.
    if (m_walkable && (!(size.x > 0.0f) || !(size.y > 0.0f))) reader.Fail(reader.FieldPath("size"), "must be positive");
    m_size = size;
    reader.Field("center", m_center, -kMaxWorldCoordinate, kMaxWorldCoordinate);
    bool enabled = true;
    reader.Field("enabled", enabled);
    SetEnabled(enabled);
}

}  // namespace engine
