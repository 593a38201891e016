#pragma once
// The walkable surface a ground tile brings to the navigation mesh: one flat quad in the tile's
// local space (its center and its x/z size), or nothing for water. The quad is placed on the
// world's tile grid by its center; where it reaches the edge of its grid cell it joins whatever
// tile lies next to it, so a tile moved by whole periods joins its new neighbours.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class ConfigReader;
class TemplateContext;
class NavMeshWorld;

class NavMeshSurfaceTile final : public Behaviour {
public:
    static constexpr const char* kTypeName = "NavMeshSurfaceTile";

    bool walkable() const { return m_walkable; }
    void SetWalkable(bool walkable);
    /// Quad size along local x and z. Non-positive sizes are logged and the tile adds nothing.
    const Vector2& size() const { return m_size; }
    void SetSize(const Vector2& size);
    /// Center of the quad in local space (its y is the walking height).
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);

    void OnEnable() override;
    void OnDisable() override;

    /// Fields: "surface" ("quad" or "none"), "size" [x, z], "center" [x, y, z].
    void Load(const ConfigReader& reader, TemplateContext& context);

private:
    friend class NavMeshWorld;
    void Changed();

    bool m_walkable = true;
    Vector2 m_size{10.0f, 10.0f};
    Vector3 m_center{5.0f, 0.0f, 5.0f};
    NavMeshWorld* m_world = nullptr;
};

}  // namespace engine
