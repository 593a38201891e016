#pragma once
// Triangle meshes and the procedural primitives every look in the game is built from. Meshes are
// immutable once made and shared; the backend uploads each one once, keyed by its id.
#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
};

class Mesh {
public:
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    /// Unique per mesh for the process; never reused.
    std::uint32_t id() const { return m_id; }
    const std::string& name() const { return m_name; }
    const std::vector<MeshVertex>& vertices() const { return m_vertices; }
    /// Counter-clockwise triangles seen from outside.
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    /// Local-space box around all vertices.
    const Bounds& bounds() const { return m_bounds; }

private:
    std::uint32_t m_id;
    std::string m_name;
    std::vector<MeshVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    Bounds m_bounds;
};

using MeshPtr = std::shared_ptr<const Mesh>;

enum class PrimitiveType { Box, RoundedBox, Sphere, Cylinder, Cone, Capsule, Plane, Wedge, Quad };

/// Procedural primitives, all fitting the unit box (-0.5..0.5) unless said otherwise, so a part's
/// scale is its size. Shared instances are cached; the Make* functions build fresh ones.
class Primitives {
public:
    static MeshPtr Get(PrimitiveType type);
    /// "box", "rounded_box" (or "roundedbox"), "sphere", "cylinder", "cone", "capsule", "plane",
    /// "wedge", "quad"; nullopt for anything else.
    static std::optional<PrimitiveType> Parse(std::string_view name);
    static std::string_view Name(PrimitiveType type);

    static MeshPtr MakeBox();
    /// Box whose edges are rounded with the given radius (0..0.5).
    static MeshPtr MakeRoundedBox(float radius = 0.12f, int segments = 3);
    static MeshPtr MakeSphere(int segments = 24, int rings = 16);
    static MeshPtr MakeCylinder(int segments = 24);
    /// Apex at +0.5 y, base at -0.5 y.
    static MeshPtr MakeCone(int segments = 24);
    /// Total height 1 (y), diameter 0.5, like a capsule collider of height 2 and radius 0.5 at half scale.
    static MeshPtr MakeCapsule(int segments = 24, int rings = 8);
    /// One-sided 1x1 square on y = 0 facing up.
    static MeshPtr MakePlane(int subdivisions = 1);
    /// Ramp: full height at -z, zero height at +z.
    static MeshPtr MakeWedge();
    /// One-sided 1x1 square on z = 0 facing -z (billboards look at the camera along +z).
    static MeshPtr MakeQuad();
};

}  // namespace engine
