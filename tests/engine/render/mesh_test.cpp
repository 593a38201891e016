/*
 * Checks the built-in meshes as geometry rather than against stored data. One parameterized suite
 * runs twice over a table of shapes: first for normals, winding and size, then for whether the
 * edges close up. Both passes weld corners by position, because vertices that differ in normal or
 * UV repeat the same point. Two plain tests cover the names and the sharing of cached meshes.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using namespace engine;

namespace {

struct MeshCase {
    PrimitiveType type;
    bool closed;
    std::size_t vertices;  // 0: not checked
    std::size_t indices;
};

// Edges keyed by welded vertex positions, so the seams of UV-split vertices count as joined.
float MaxComponent(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

using Key = std::tuple<int, int, int>;
// Rounds to a grid of 0.0001, so 0.5 becomes 5000 and corners that differ by float error get the
// same key. Exact comparison could split a seam that is really joined.
Key Weld(const Vector3& p) {
    return {static_cast<int>(std::lround(p.x * 1e4f)), static_cast<int>(std::lround(p.y * 1e4f)),
            static_cast<int>(std::lround(p.z * 1e4f))};
}

}  // namespace

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshTest, NormalsUnitAndOutwardAndFitsUnitBox) {
    const MeshCase c = GetParam();
    const MeshPtr mesh = Primitives::Get(c.type);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->indices().size() % 3, 0u);
    if (c.vertices) {
        EXPECT_EQ(mesh->vertices().size(), c.vertices);
    }
    if (c.indices) {
        EXPECT_EQ(mesh->indices().size(), c.indices);
    }
    for (const MeshVertex& v : mesh->vertices()) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_LE(MaxComponent(glm::abs(v.position)), 0.5f + 1e-5f);
    }
    // The loop above sets the upper limit; this makes the shape reach it along at least one axis,
    // so a mesh that is too small fails as well.
    EXPECT_NEAR(MaxComponent(mesh->bounds().extents), 0.5f, 1e-4f);
    // Every primitive is convex around its centre: each triangle must wind outward, and its
    // vertex normals must agree with its face.
    const auto& vs = mesh->vertices();
    const auto& is = mesh->indices();
    // The mean of the distinct corner positions lies strictly inside every convex primitive.
    std::map<Key, Vector3> unique;
    // Repeated corners collapse into one entry; otherwise seams and poles would count several
    // times and pull the mean towards them.
    for (const MeshVertex& v : vs) unique[Weld(v.position)] = v.position;
    Vector3 centre{0.0f};
    for (const auto& [key, p] : unique) centre += p / static_cast<float>(unique.size());
    int badWinding = 0;
    for (std::size_t i = 0; i < is.size(); i += 3) {
        const Vector3 a = vs[is[i]].position, b = vs[is[i + 1]].position, d = vs[is[i + 2]].position;
        const Vector3 face = glm::cross(b - a, d - a);
        // A triangle without area, as can occur at a pole, has no direction to test.
        if (glm::length(face) < 1e-9f) continue;
        const Vector3 mid = (a + b + d) / 3.0f;
        // An open shape here is flat, so its centre lies in the plane of its triangles and this
        // dot product would be about zero even with correct winding.
        if (c.closed && glm::dot(face, mid - centre) <= 0.0f) ++badWinding;
        if (glm::dot(face, vs[is[i]].normal + vs[is[i + 1]].normal + vs[is[i + 2]].normal) <= 0.0f) ++badWinding;
    }
    EXPECT_EQ(badWinding, 0) << Primitives::Name(c.type);
}

TEST_P(PrimitiveMeshTest, ClosedShapesHaveEveryEdgeSharedOnceEachWay) {
    const MeshCase c = GetParam();
    const MeshPtr mesh = Primitives::Get(c.type);
    std::map<std::pair<Key, Key>, int> edges;
    const auto& vs = mesh->vertices();
    const auto& is = mesh->indices();
    for (std::size_t i = 0; i < is.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            const Key from = Weld(vs[is[i + e]].position), to = Weld(vs[is[i + (e + 1) % 3]].position);
            // An edge whose ends weld together has no length and no partner, so it is left out.
            if (from != to) ++edges[{from, to}];
        }
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        // In a closed, evenly wound surface, neighbouring triangles walk their shared edge in
        // opposite directions. A quad of two triangles has six directed edges: the two along the
        // diagonal match, and the four on the border stay unmatched.
        if (count != 1 || back == edges.end() || back->second != 1) ++unmatched;
    }
    if (c.closed)
        EXPECT_EQ(unmatched, 0) << Primitives::Name(c.type);
    else
        EXPECT_GT(unmatched, 0) << Primitives::Name(c.type) << " should have an open border";
}

// The counts follow from the tessellation. A sphere of 24 segments and 16 rings has 25 * 17
// vertices, as the seam column is repeated; 14 rings use two triangles per segment and the two
// pole rings use one. A wedge has two triangles and three quads with their own corners: 2 * 3 + 3
// * 4 = 18.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveMeshTest,
    ::testing::Values(MeshCase{PrimitiveType::Box, true, 24, 36}, MeshCase{PrimitiveType::RoundedBox, true, 0, 0},
                      MeshCase{PrimitiveType::Sphere, true, 25 * 17, 24 * 14 * 6 + 24 * 2 * 3},
                      MeshCase{PrimitiveType::Cylinder, true, 0, 24 * 6 + 24 * 6},
                      MeshCase{PrimitiveType::Cone, true, 0, 24 * 3 + 24 * 3},
                      MeshCase{PrimitiveType::Capsule, true, 0, 0}, MeshCase{PrimitiveType::Plane, false, 4, 6},
                      MeshCase{PrimitiveType::Wedge, true, 18, 24}, MeshCase{PrimitiveType::Quad, false, 4, 6}),
    [](const auto& info) { return std::string(Primitives::Name(info.param.type)); });

TEST(PrimitivesTest, ParsesNamesAndRejectsUnknown) {
    EXPECT_EQ(Primitives::Parse("sphere"), PrimitiveType::Sphere);
    EXPECT_EQ(Primitives::Parse("rounded_box"), PrimitiveType::RoundedBox);
    EXPECT_EQ(Primitives::Parse("cube"), PrimitiveType::Box);
    EXPECT_FALSE(Primitives::Parse("teapot"));
    // Relies on the enum running without gaps from 0 to Quad; a type placed after Quad would not
    // be reached.
    for (int t = 0; t <= static_cast<int>(PrimitiveType::Quad); ++t)
        EXPECT_EQ(Primitives::Parse(Primitives::Name(static_cast<PrimitiveType>(t))), static_cast<PrimitiveType>(t));
}

TEST(PrimitivesTest, SharedMeshesAreCachedAndIdsAreUnique) {
    EXPECT_EQ(Primitives::Get(PrimitiveType::Box), Primitives::Get(PrimitiveType::Box));
    EXPECT_NE(Primitives::MakeBox()->id(), Primitives::MakeBox()->id());
}
