/*
 * Builds triangle meshes in code and gives each one an id and a bounding box. The shape functions
 * fill a Builder with vertices and indices, mostly through grids (Face), rings turned around the y
 * axis (Revolve) and discs (Cap), and Done then moves both lists into a Mesh. Hard edges come from
 * separate vertices with different normals, smooth ones from matching normals where pieces meet.
 * Primitives::Get builds a shape on first request and returns that same shared mesh from then on.
 */
#include "engine/render/mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

std::uint32_t NextMeshId() {
    // Atomic, so meshes built on different threads at once still get different ids.
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

// Collects the geometry of one mesh. Indices count from the start of the whole vertex list, so one
// Builder can hold several pieces, such as a cylinder's side and its two caps.
struct Builder {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Moves both lists out, so this has to be the last call on a Builder.
    MeshPtr Done(std::string name) {
        return std::make_shared<Mesh>(std::move(name), std::move(vertices), std::move(indices));
    }

    /// A grid on the face of the unit cube with outward normal n = cross(u, v), at the given
    /// coordinates along u and v. `shape` maps each grid point to its final position and normal.
    template <class Shape>
    void Face(const Vector3& n, const Vector3& u, const Vector3& v, const std::vector<float>& steps, float offset,
              Shape shape) {
        // Earlier pieces may already have added vertices; first shifts this grid's indices past
        // them.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const auto count = static_cast<std::uint32_t>(steps.size());
        for (std::uint32_t j = 0; j < count; ++j) {
            for (std::uint32_t i = 0; i < count; ++i) {
                Vector3 p = n * offset + u * steps[i] + v * steps[j];
                Vector3 normal = n;
                shape(p, normal);
                // Texture coordinates come from the flat grid, not the shaped point: -0.5..0.5
                // becomes 0..1 along u and 1..0 along v.
                Add(p, normal, {steps[i] + 0.5f, 0.5f - steps[j]});
            }
        }
        for (std::uint32_t j = 0; j + 1 < count; ++j) {
            for (std::uint32_t i = 0; i + 1 < count; ++i) {
                // The corners a, b, c, d go round one cell, starting along u. Since cross(u, v) =
                // n, both triangles wind counter-clockwise seen from the side n points to. With
                // two steps and first = 4, the cell is 4, 5, 7, 6.
                const std::uint32_t a = first + j * count + i;
                const std::uint32_t b = a + 1;
                const std::uint32_t c = a + count + 1;
                const std::uint32_t d = a + count;
                Triangle(a, b, c);
                Triangle(a, c, d);
            }
        }
    }
};

// The six faces of the unit cube as (normal, u, v) with cross(u, v) = normal.
const std::array<std::array<Vector3, 3>, 6> kCubeFaces = {{
    {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}},
    {Vector3{-1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 1, 0}},
    {Vector3{0, 1, 0}, Vector3{0, 0, 1}, Vector3{1, 0, 0}},
    {Vector3{0, -1, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1}},
    {Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{0, 1, 0}},
    {Vector3{0, 0, -1}, Vector3{0, 1, 0}, Vector3{1, 0, 0}},
}};

/// Rings of a surface of revolution around y, each ring (radius, y, normal radial part, normal y).
struct RingPoint {
    float radius;
    float y;
    // The pair (nr, ny) need not have unit length, because Revolve normalizes it.
    float nr;
    float ny;
};

/// Joins consecutive rings into a band; a ring of radius 0 is a pole and gets triangles only.
void Revolve(Builder& b, const std::vector<RingPoint>& rings, int segments) {
    const auto first = static_cast<std::uint32_t>(b.vertices.size());
    // One more vertex than segments: the last repeats the first position but has u = 1 instead of
    // 0, so the texture doesn't run backwards across the closing segment.
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(a), sz = std::sin(a);
            const RingPoint& p = rings[r];
            // v runs from 0 on the first ring to 1 on the last; the division needs at least two
            // rings.
            b.Add({p.radius * cx, p.y, p.radius * sz}, glm::normalize(Vector3{p.nr * cx, p.ny, p.nr * sz}),
                  {static_cast<float>(s) / static_cast<float>(segments),
                   static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
        }
    }
    // Rings run from top to bottom; with angle growing from +x towards +z the outward winding is
    // (upper s, lower s, upper s+1) seen from outside.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // a and b1 lie on the upper ring, c and d below them. With a at +x, b1 lies towards +z
            // and c towards -y, and cross(+z, -y) = +x, so the triangle a, b1, c faces outward.
            const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            const std::uint32_t b1 = a + 1;
            const std::uint32_t c = a + stride;
            const std::uint32_t d = c + 1;
            // On a pole ring a and b1 are the same point, so this triangle would have no area; for
            // the lower ring the same holds of c and d. A sphere of 24 segments and 16 rings thus
            // has 720 triangles, not 768.
            if (rings[r].radius > 0.0f) b.Triangle(a, b1, c);
            if (rings[r + 1].radius > 0.0f) b.Triangle(b1, d, c);
        }
    }
}

/// A flat disc at height y facing up (up = true) or down.
void Cap(Builder& b, float radius, float y, bool up, int segments) {
    const Vector3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
    // The disc has its own vertices with a vertical normal, so the rim it shares with the side
    // stays a hard edge.
    const std::uint32_t center = b.Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(b.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        b.Add({radius * std::cos(a), y, radius * std::sin(a)}, n,
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t p = first + static_cast<std::uint32_t>(s);
        // Angles grow from +x towards +z, and cross(+z, +x) = +y, so the upward disc takes the
        // later rim point first and the downward one takes it last.
        if (up)
            b.Triangle(center, p + 1, p);
        else
            b.Triangle(center, p, p + 1);
    }
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : m_id(NextMeshId()), m_name(std::move(name)), m_vertices(std::move(vertices)), m_indices(std::move(indices)) {
    // With no vertex to start from, the bounds keep their default value.
    if (m_vertices.empty()) return;
    Vector3 lo = m_vertices[0].position, hi = lo;
    for (const MeshVertex& v : m_vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    m_bounds = Bounds::FromMinMax(lo, hi);
}

MeshPtr Primitives::Get(PrimitiveType type) {
    static std::mutex mutex;
    // Indexed by the enum value, so a new PrimitiveType needs a larger array as well as a case
    // below.
    static std::array<MeshPtr, 9> cache;
    // Held while the mesh is built, so two threads asking for the same shape can't build it twice.
    // The Make functions must therefore not call Get, which would lock the mutex again.
    std::lock_guard lock(mutex);
    MeshPtr& slot = cache[static_cast<std::size_t>(type)];
    if (slot) return slot;
    switch (type) {
        case PrimitiveType::Box:
            slot = MakeBox();
            break;
        case PrimitiveType::RoundedBox:
            slot = MakeRoundedBox();
            break;
        case PrimitiveType::Sphere:
            slot = MakeSphere();
            break;
        case PrimitiveType::Cylinder:
            slot = MakeCylinder();
            break;
        case PrimitiveType::Cone:
            slot = MakeCone();
            break;
        case PrimitiveType::Capsule:
            slot = MakeCapsule();
            break;
        case PrimitiveType::Plane:
            slot = MakePlane();
            break;
        case PrimitiveType::Wedge:
            slot = MakeWedge();
            break;
        case PrimitiveType::Quad:
            slot = MakeQuad();
            break;
    }
    return slot;
}

std::optional<PrimitiveType> Primitives::Parse(std::string_view name) {
    // The match is exact and case-sensitive. "cube" and "roundedbox" are aliases, which Name never
    // returns.
    static constexpr std::pair<std::string_view, PrimitiveType> kNames[] = {
        {"box", PrimitiveType::Box},
        {"cube", PrimitiveType::Box},
        {"rounded_box", PrimitiveType::RoundedBox},
        {"roundedbox", PrimitiveType::RoundedBox},
        {"sphere", PrimitiveType::Sphere},
        {"cylinder", PrimitiveType::Cylinder},
        {"cone", PrimitiveType::Cone},
        {"capsule", PrimitiveType::Capsule},
        {"plane", PrimitiveType::Plane},
        {"wedge", PrimitiveType::Wedge},
        {"quad", PrimitiveType::Quad},
    };
    for (const auto& [n, t] : kNames)
        if (n == name) return t;
    return std::nullopt;
}

std::string_view Primitives::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "box";
        case PrimitiveType::RoundedBox:
            return "rounded_box";
        case PrimitiveType::Sphere:
            return "sphere";
        case PrimitiveType::Cylinder:
            return "cylinder";
        case PrimitiveType::Cone:
            return "cone";
        case PrimitiveType::Capsule:
            return "capsule";
        case PrimitiveType::Plane:
            return "plane";
        case PrimitiveType::Wedge:
            return "wedge";
        case PrimitiveType::Quad:
            return "quad";
    }
    // Reached only for a value outside the enum.
    return "box";
}

MeshPtr Primitives::MakeBox() {
    Builder b;
    // Two steps make one cell per face, so the box has 24 vertices and 12 triangles; no corner is
    // shared between faces, which keeps each face flat.
    for (const auto& f : kCubeFaces) b.Face(f[0], f[1], f[2], {-0.5f, 0.5f}, 0.5f, [](Vector3&, Vector3&) {});
    return b.Done("box");
}

MeshPtr Primitives::MakeRoundedBox(float radius, int segments) {
    // The lower limit keeps every surface point a measurable distance from the inner core, so the
    // shape function below has a direction to normalize.
    radius = std::clamp(radius, 0.001f, 0.5f);
    segments = std::max(segments, 1);
    const float inner = 0.5f - radius;
    // Grid lines sit in the two rounded margins, with a single wide cell between them for the flat
    // middle. With radius 0.12 and 3 segments, they run from -0.5 to -0.38 and then from 0.38 to
    // 0.5, eight in all.
    std::vector<float> steps;
    for (int k = 0; k <= segments; ++k)
        steps.push_back(-inner - radius * std::cos(0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments)));
    for (int k = segments; k >= 0; --k)
        steps.push_back(inner + radius * std::cos(0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments)));
    // At radius 0.5 the flat middle shrinks to nothing and both halves have a line at 0; keeping
    // both would give cells with no area.
    if (inner <= 0.0f) steps.erase(steps.begin() + segments);  // the two middle points coincide
    Builder b;
    for (const auto& f : kCubeFaces) {
        b.Face(f[0], f[1], f[2], steps, 0.5f, [&](Vector3& p, Vector3& n) {
            // Finds the nearest point of the inner core and puts the vertex one radius away from
            // it. With radius 0.12, the edge point (0.5, 0.5, 0) has core (0.38, 0.38, 0) and
            // moves to about (0.465, 0.465, 0), while points in the flat middle stay put.
            // Neighbouring faces get the same positions and normals along their common edge, so no
            // seam shows in the shading.
            const Vector3 core = glm::clamp(p, Vector3(-inner), Vector3(inner));
            const Vector3 d = p - core;
            const float len = glm::length(d);
            if (len > 1e-6f) n = d / len;
            p = core + n * radius;
        });
    }
    return b.Done("rounded_box");
}

MeshPtr Primitives::MakeSphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<RingPoint> points;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
        // Set to exactly 0 at both ends, because sin of a rounded pi is not quite 0 and Revolve
        // recognises a pole by its radius.
        const float radius = (r == 0 || r == rings) ? 0.0f : 0.5f * std::sin(phi);
        const float y = 0.5f * std::cos(phi);
        points.push_back({radius, y, std::sin(phi), std::cos(phi)});
    }
    Builder b;
    Revolve(b, points, segments);
    return b.Done("sphere");
}

MeshPtr Primitives::MakeCylinder(int segments) {
    segments = std::max(segments, 3);
    Builder b;
    // Both side normals are horizontal; the vertical ones at the rims come from the caps.
    Revolve(b, {{0.5f, 0.5f, 1.0f, 0.0f}, {0.5f, -0.5f, 1.0f, 0.0f}}, segments);
    Cap(b, 0.5f, 0.5f, true, segments);
    Cap(b, 0.5f, -0.5f, false, segments);
    return b.Done("cylinder");
}

MeshPtr Primitives::MakeCone(int segments) {
    segments = std::max(segments, 3);
    // The side normal leans up by the slope angle: for radius 0.5 over height 1 it is (1, 0.5).
    const float nr = 1.0f, ny = 0.5f;
    Builder b;
    // The apex is a ring of coincident points, each with the normal of its own direction, so the
    // side shades smoothly round the cone.
    Revolve(b, {{0.0f, 0.5f, nr, ny}, {0.5f, -0.5f, nr, ny}}, segments);
    Cap(b, 0.5f, -0.5f, false, segments);
    return b.Done("cone");
}

MeshPtr Primitives::MakeCapsule(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    const float radius = 0.25f, half = 0.25f;  // cylinder half height
    std::vector<RingPoint> points;
    for (int r = 0; r <= rings; ++r) {  // top hemisphere, pole to equator
        const float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
        points.push_back(
            {r == 0 ? 0.0f : radius * std::sin(phi), half + radius * std::cos(phi), std::sin(phi), std::cos(phi)});
    }
    // The equator is added a second time, half a unit lower; the band Revolve makes between the
    // two equal rings is the straight cylinder part.
    for (int r = 0; r <= rings; ++r) {  // bottom hemisphere, equator to pole
        const float phi = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
        points.push_back(
            {r == rings ? 0.0f : radius * std::sin(phi), -half + radius * std::cos(phi), std::sin(phi), std::cos(phi)});
    }
    Builder b;
    Revolve(b, points, segments);
    return b.Done("capsule");
}

MeshPtr Primitives::MakePlane(int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    std::vector<float> steps;
    for (int i = 0; i <= subdivisions; ++i)
        steps.push_back(-0.5f + static_cast<float>(i) / static_cast<float>(subdivisions));
    Builder b;
    b.Face({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, steps, 0.0f, [](Vector3&, Vector3&) {});
    return b.Done("plane");
}

MeshPtr Primitives::MakeWedge() {
    Builder b;
    auto quad = [&](Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {  // counter-clockwise from outside
        // The normal follows from the corner order, so listing corners the other way round would
        // flip both the winding and the lighting.
        const Vector3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        const std::uint32_t a = b.Add(p0, n, {0, 1}), c1 = b.Add(p1, n, {1, 1}), c2 = b.Add(p2, n, {1, 0}),
                            c3 = b.Add(p3, n, {0, 0});
        b.Triangle(a, c1, c2);
        b.Triangle(a, c2, c3);
    };
    auto tri = [&](Vector3 p0, Vector3 p1, Vector3 p2) {
        const Vector3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        // The three Add calls may run in any order, but each returns the index of its own corner,
        // so the winding holds.
        b.Triangle(b.Add(p0, n, {0, 1}), b.Add(p1, n, {1, 1}), b.Add(p2, n, {0, 0}));
    };
    const float h = 0.5f;
    // Bottom, back (-z, full height) and the slope from the top back edge down to the front.
    quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});
    quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});
    // For the slope the cross product gives (0, 1, 1), normalized to face up and forward equally.
    quad({-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, -h});
    tri({h, -h, -h}, {h, h, -h}, {h, -h, h});
    tri({-h, -h, -h}, {-h, -h, h}, {-h, h, -h});
    return b.Done("wedge");
}

MeshPtr Primitives::MakeQuad() {
    Builder b;
    // Offset 0 puts the square through the origin, not on the cube's face.
    b.Face({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {-0.5f, 0.5f}, 0.0f, [](Vector3&, Vector3&) {});
    return b.Done("quad");
}

}  // namespace engine
