// Food that fits the pig's mouth glows faintly; the glow follows the eating rule as the pig grows
// and is taken away again, leaving the food's own colours as they were.
#include "match_test_scene.h"

#include "engine/render/mesh_renderer.h"
#include "match/edible_food_glow.h"

namespace {

engine::MeshRenderer& GiveMesh(FoodObject& food) {
    engine::MeshRenderer& mesh = food.gameObject().AddComponent<engine::MeshRenderer>();
    mesh.material.emission = engine::Color{0.05f, 0.0f, 0.0f, 1.0f};
    return mesh;
}

}  // namespace

TEST(EdibleFoodGlowTest, TheGlowFollowsThePigsMouthAndLeavesNoTrace) {
    MatchTestScene m;
    PlayerFood& pig = m.SpawnEater<PlayerFood>({0, 0, 0}, 0, 2.0f);
    FoodObject& small = m.PlaceFood({30, 0, 0}, 0.5f, 1, 1);
    FoodObject& big = m.PlaceFood({-30, 0, 0}, 0.5f, pig.mass + 50, 10);
    engine::MeshRenderer& smallMesh = GiveMesh(small);
    engine::MeshRenderer& bigMesh = GiveMesh(big);
    EdibleFoodGlow& glow = m.scene.CreateGameObject("Glow").AddComponent<EdibleFoodGlow>();
    glow.period = 1;

    m.Tick();
    EXPECT_TRUE(glow.IsLit(small));
    EXPECT_FALSE(glow.IsLit(big));
    EXPECT_GT(smallMesh.material.emission.g, 0.0f);
    EXPECT_FLOAT_EQ(bigMesh.material.emission.g, 0.0f);

    // The pig grows past the big food: now it glows too, and only once however long it stays.
    pig.mass = pig.nutrition = big.mass + 1;
    m.Tick(3);
    EXPECT_TRUE(glow.IsLit(big));
    EXPECT_NEAR(bigMesh.material.emission.g, glow.glow.g, 1e-6f);

    // Melting back below it puts the food's own emission back exactly.
    pig.mass = pig.nutrition = big.mass - 10;
    m.Tick();
    EXPECT_FALSE(glow.IsLit(big));
    EXPECT_NEAR(bigMesh.material.emission.r, 0.05f, 1e-6f);
    EXPECT_NEAR(bigMesh.material.emission.g, 0.0f, 1e-6f);

    // Switching the glow off (the match is cleaned up) restores every lit food.
    glow.SetEnabled(false);
    EXPECT_NEAR(smallMesh.material.emission.g, 0.0f, 1e-6f);
}

TEST(EdibleFoodGlowTest, ACrowdThatFitsAtOnceIsLitOverOnePeriod) {
    MatchTestScene m;
    PlayerFood& pig = m.SpawnEater<PlayerFood>({0, 0, 0}, 0, 2.0f);
    std::vector<FoodObject*> crowd;
    for (int i = 0; i < 8; ++i) crowd.push_back(&m.PlaceFood({30.0f + 2.0f * static_cast<float>(i), 0, 0}, 0.5f, pig.mass + 50, 10));
    EdibleFoodGlow& glow = m.scene.CreateGameObject("Glow").AddComponent<EdibleFoodGlow>();
    glow.period = 4;
    m.Tick(4);
    pig.mass = pig.nutrition = crowd.front()->mass + 1;
    auto lit = [&] { return std::count_if(crowd.begin(), crowd.end(), [&](FoodObject* f) { return glow.IsLit(*f); }); };
    m.Tick();
    EXPECT_GT(lit(), 0);
    EXPECT_LT(lit(), 8);
    m.Tick(3);
    EXPECT_EQ(lit(), 8);
}
