// The real ground templates on the navigation mesh: every walkable tile adds its quad, water adds
// none, and a tile moved by whole periods carries its walkable surface along.
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/scene/transform.h"
#include "world/ground_aligner.h"
#include "world/ground_scene.h"
#include "world/world_twister.h"
#include "world_test_support.h"

namespace {

class GroundNavigationTest : public WorldTest {};

TEST_F(GroundNavigationTest, WalkableTilesFormTheMeshAndFollowTheWrap) {
    GroundAligner& ground = BuildGround(scene, Biom::Farm, false);
    int walkable = 0;
    const GroundAligner::TileRecord* water = nullptr;
    for (const auto& t : ground.tiles) {
        if (t.kind == "water")
            water = &t;
        else
            ++walkable;
    }
    ASSERT_NE(water, nullptr);
    Step();
    engine::NavMeshWorld& nav = scene.Service<engine::NavMeshWorld>();
    EXPECT_EQ(nav.tileCount(), walkable);

    const engine::Vector3 waterCentre = water->position + engine::Vector3(4, 1, 4);
    engine::NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition(waterCentre, 0.5f, hit));
    // The first walkable tile wraps below.
    const GroundAligner::TileRecord* first = nullptr;
    for (const auto& t : ground.tiles)
        if (!first && t.kind != "water") first = &t;
    const engine::Vector3 groundCentre = first->position + engine::Vector3(4, 1, 4);
    ASSERT_TRUE(nav.SamplePosition(groundCentre, 0.5f, hit));

    // The player stands near the far edge: the first tile wraps one period ahead.
    WorldTwister& twister = *WorldTwister::Instance();
    engine::Transform& player = scene.CreateGameObject("Player").transform();
    player.SetPosition({ground.size.x - 10.0f, 0.0f, first->position.z + 4.0f});
    twister.Initialize(&player, ground.size, {});
    twister.UpdateTwisters();
    Step();
    const engine::Vector3 moved = groundCentre + engine::Vector3(ground.size.x, 0, 0);
    EXPECT_EQ(first->transform->position(), first->position + engine::Vector3(ground.size.x, 0, 0));
    EXPECT_TRUE(nav.SamplePosition(moved, 0.5f, hit));
    EXPECT_EQ(nav.tileCount(), walkable);
}

}  // namespace
