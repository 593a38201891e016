/*
 * Splits a pig in two with PlayerCloner, builds ten pig stages from their prefabs and spins coins
 * and boosters, then reads the results back from the scene. A pig's body comes from a prefab while
 * its PlayerFood sits on a separate object, so the fixture wires the two together before
 * initialising. MakeNewClone starts a split that finishes over later frames, so the tests tick
 * until the clone exists before they read it. Game mode and starting masses live in the shared
 * StaticData and are set before the objects under test are created.
 */
#include "match_test_scene.h"

#include "config/config_player.h"
#include "config/config_time_mode.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface_tile.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "match/abstract_agent_holder.h"
#include "match/player_cloner.h"
#include "match/player_systems.h"
#include "match/trace_creator.h"
#include "progression/achievement_manager.h"
#include "progression/body_view.h"

#include <string>

using engine::Vector3;

namespace {

class ClonerTest : public ::testing::Test {
protected:
    // The tile covers -100 to 100 on x and z, so a clone that slides a few units stays on walkable
    // ground.
    ClonerTest() {
        engine::GameObject& ground = m.scene.CreateGameObject("Ground");
        auto& tile = ground.AddComponent<engine::NavMeshSurfaceTile>();
        tile.SetSize({200.0f, 200.0f});
        tile.SetCenter({0.0f, 0.0f, 0.0f});
        cloner = &m.scene.CreateGameObject("Cloner").AddComponent<PlayerCloner>();
        m.scene.CreateGameObject("FoodSpawner").AddComponent<FoodSpawner>();
    }

    // Does by hand the wiring that has to be complete before Initialize: the mouth trigger,
    // consumer body, solid collider, effects and agent come from the body prefab, while the food
    // component sits on the actor.
    PlayerFood& SpawnTemplatePig(std::int32_t mass) {
        engine::GameObject& body = engine::Instantiate(engine::Prefabs::Load("Prefabs/Player/PigBody_3"));
        engine::GameObject& actor = m.scene.CreateGameObject("PlayerActor");
        auto* holder = body.GetComponent<AbstractAgentHolder>();
        PlayerFood& pig = actor.AddComponent<PlayerFood>();
        // The last trigger found wins; the stage test below requires exactly one on the body's
        // object, so the choice is unambiguous.
        for (engine::Collider* c : body.GetComponents<engine::Collider>())
            if (c->isTrigger()) pig.foodCollider = c;
        pig.consumerBody = holder->body;
        pig.physCollider = holder->physCollider;
        pig.coinEmitter = holder->effects;
        pig.scalingObject = &body.transform();
        pig.playerAgent = holder;
        pig.Initialize();
        // Set after Initialize so that the requested mass is the last one written. The split
        // lowers mass and nutrition alike, so they start equal.
        pig.mass = pig.nutrition = mass;
        m.Tick();
        return pig;
    }

    MatchTestScene m;
    PlayerCloner* cloner = nullptr;
};

TEST_F(ClonerTest, SplitsOffFortyFivePercentOnceAndSlidesAboutFiveUnits) {
    PlayerFood& pig = SpawnTemplatePig(100);
    ASSERT_TRUE(cloner->CanMakeNewClone());
    cloner->MakeNewClone();
    EXPECT_EQ(pig.mass, 55);
    EXPECT_EQ(pig.nutrition, 55);
    EXPECT_FLOAT_EQ(cloner->Cooldown, PlayerCloner::CLONE_COOLDOWN);
    cloner->MakeNewClone();  // a second press within the cooldown
    EXPECT_EQ(pig.mass, 55);

    // The clone appears when the squeeze of the split is over.
    for (int i = 0; i < 30 && !cloner->CloneExists(); ++i) m.Tick();
    ASSERT_TRUE(cloner->CloneExists());
    PlayerFood* clone = PlayerSystems::CloneFood();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->mass, 45);
    EXPECT_TRUE(clone->isClone);
    EXPECT_FALSE(cloner->IsCloneControlable);
    EXPECT_EQ(AchievementManager::Progress(AchievementsName::genetic_engineering), 1);
    ASSERT_TRUE(cloner->cloneAgent);
    EXPECT_FALSE(clone->scalingObject->gameObject().GetComponent<FoodMarker>()) << "not edible yet";

    const Vector3 start = cloner->cloneAgent->transform().position();
    const float impulse = cloner->cloneAgentImpulse;
    m.TickSeconds(1.3);
    const Vector3 end = clone->scalingObject->position();
    // The stopping distance under constant deceleration is v² / (2a), with a = 1 /
    // impulseFadeValue. The slide is stepped frame by frame, so it gets a tolerance of 0.4, while
    // the formula's own result must lie within 0.2 of 5.
    const float expected = impulse * impulse / (2.0f * (1.0f / cloner->impulseFadeValue));
    EXPECT_NEAR(glm::length(end - start), expected, 0.4f);
    EXPECT_NEAR(expected, 5.0f, 0.2f);
    EXPECT_TRUE(cloner->IsCloneControlable);

    // Runs the cooldown out, so that the refusal below can come only from the clone that still
    // exists.
    m.TickSeconds(9.0);
    EXPECT_LE(cloner->Cooldown, 0.0f);
    EXPECT_FALSE(cloner->CanMakeNewClone()) << "a clone already exists";
}

TEST_F(ClonerTest, TheCloneWearsThePigsSkin) {
    PlayerFood& pig = SpawnTemplatePig(100);
    BodyView* look = pig.scalingObject->gameObject().GetComponent<BodyView>();
    ASSERT_TRUE(look);
    look->currentSkinIndex = 5;
    look->ApplyCurrentSkin();
    cloner->MakeNewClone();
    for (int i = 0; i < 30 && !cloner->CloneExists(); ++i) m.Tick();
    PlayerFood* clone = PlayerSystems::CloneFood();
    ASSERT_TRUE(clone);
    BodyView* cloneLook = clone->scalingObject->gameObject().GetComponent<BodyView>();
    ASSERT_TRUE(cloneLook);
    EXPECT_EQ(cloneLook->currentSkinIndex, 5);
    EXPECT_FALSE(cloneLook->AddedObjects(5).empty()) << "the hat too";
    const engine::Color a = look->MeshFilter(BodyView::PartType::Main)->material.color;
    const engine::Color b = cloneLook->MeshFilter(BodyView::PartType::Main)->material.color;
    EXPECT_FLOAT_EQ(a.r, b.r);
    EXPECT_FLOAT_EQ(a.g, b.g);
}

// `modeBase` is written to the config only for TimeMode; in the Classic rows it has no effect.
// `keeps` is the mass left on the pig, which need not be its mass minus the amount given.
struct SplitCase {
    std::int32_t mass;
    std::int32_t playerInitialMass;
    GameMode mode;
    std::int32_t modeBase;
    bool canSplit;
    std::int32_t keeps;
};

class SplitArithmeticTest : public ::testing::TestWithParam<SplitCase> {
protected:
    MatchTestScene m;
};

// The amount given is 45 percent cut to a whole number, but at least the player's initial mass:
// 100 gives 45, 80 gives 40 instead of 36, and 50 gives 30 instead of 22. In the last row 50 - 30
// would leave 20, yet 30 is expected to remain, so the kept mass has a floor as well.
TEST_P(SplitArithmeticTest, GivesAndKeeps) {
    const SplitCase c = GetParam();
    StaticData::SetCurrentGameMode(c.mode);
    StaticData::Player()->initialMass = c.playerInitialMass;
    if (c.mode == GameMode::TimeMode) StaticData::TimeMode()->initialMass = c.modeBase;
    PlayerCloner& cloner = m.scene.CreateGameObject("Cloner").AddComponent<PlayerCloner>();
    PlayerFood& pig = m.SpawnEater<PlayerFood>({0, 0, 0}, 0, 2.0f);
    pig.mass = pig.nutrition = c.mass;
    EXPECT_EQ(cloner.CanMakeNewClone(), c.canSplit);
    std::int32_t given = -1;
    // Called directly, also in the row where CanMakeNewClone is false, so the arithmetic is
    // checked apart from the permission. The callback must run within the next 0.3 seconds; a
    // `given` of -1 would show that it did not.
    pig.GiveMassForClone([&given](std::int32_t m) { given = m; });
    m.TickSeconds(0.3);
    EXPECT_EQ(pig.mass, c.keeps);
    EXPECT_EQ(given, std::max(c.playerInitialMass, static_cast<std::int32_t>(c.mass * 0.45f)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitArithmeticTest,
                         ::testing::Values(SplitCase{100, 40, GameMode::Classic, 40, true, 55},
                                           SplitCase{80, 40, GameMode::Classic, 40, false, 40},
                                           SplitCase{50, 30, GameMode::TimeMode, 20, true, 30}));

class TemplatesTest : public ::testing::Test {
protected:
    MatchTestScene m;
};

TEST_F(TemplatesTest, TenPigStagesGrowAndCarryEveryPartTheEatersNeed) {
    float lastLength = 0.0f;
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        engine::GameObject& body =
            engine::Instantiate(engine::Prefabs::Load("Prefabs/Player/PigBody_" + std::to_string(n)));
        auto* rigid = body.GetComponent<engine::Rigidbody>();
        ASSERT_TRUE(rigid);
        EXPECT_TRUE(rigid->isKinematic());
        int triggers = 0;
        for (engine::Collider* c : body.GetComponents<engine::Collider>()) triggers += c->isTrigger();
        EXPECT_EQ(triggers, 1) << "one mouth trigger on the body's object";
        auto* holder = body.GetComponent<AbstractAgentHolder>();
        ASSERT_TRUE(holder);
        EXPECT_TRUE(holder->navMeshAgent && holder->animator && holder->effects && holder->tracer && holder->view);
        ASSERT_TRUE(holder->physCollider);
        EXPECT_FALSE(holder->physCollider->isTrigger());
        ASSERT_TRUE(holder->shieldTransform);
        EXPECT_FALSE(holder->shieldTransform->gameObject().activeSelf());
        for (auto type : {BodyView::PartType::Main, BodyView::PartType::Head, BodyView::PartType::LegFrontLeft,
                          BodyView::PartType::LegRearRight})
            EXPECT_TRUE(holder->view->MeshFilter(type));
        const float length = holder->view->MeshFilter(BodyView::PartType::Main)->transform().localScale().z;
        EXPECT_GT(length, lastLength) << "every stage is bigger than the one before";
        lastLength = length;
        // Removed at once so that the next stage is examined without it; `body` and the pointers
        // taken from it must not be used after this.
        m.scene.DestroyImmediate(body);
    }
}

// Drawn, the spinning part turns at the spin speed; while nothing is drawn it stays as it is and
// the turn it saved up is made on the next drawn frame.
TEST_F(TemplatesTest, CoinsAndBoostersSpin) {
    engine::Renderer& renderer = m.scene.Service<engine::Renderer>();
    auto draw = [&](bool drawn) { renderer.SetBackend(std::make_shared<engine::NullRenderBackend>(drawn)); };
    // Size of the rotation that leads from `before` to the current orientation, in degrees; it
    // does not tell the direction of the turn.
    auto turnedSince = [](const engine::Transform& part, const engine::Quaternion& before) {
        return glm::degrees(glm::angle(part.rotation() * glm::inverse(before)));
    };
    for (const char* path : {"Prefabs/Boosters/Coin", "Prefabs/Boosters/Booster", "Prefabs/Boosters/BoosterShield",
                             "Prefabs/Boosters/BoosterDecrease"}) {
        SCOPED_TRACE(path);
        draw(true);
        engine::GameObject& object = engine::Instantiate(engine::Prefabs::Load(path));
        auto* food = object.GetComponent<FoodObject>();
        ASSERT_TRUE(food);
        EXPECT_TRUE(food->isCoin || food->isBooster);
        food->Initialize();
        m.Tick();
        ASSERT_TRUE(food->rotatingTr);
        const engine::Quaternion before = food->rotatingTr->rotation();
        m.TickSeconds(0.25);
        EXPECT_NEAR(turnedSince(*food->rotatingTr, before), 45.0f, 2.0f);

        draw(false);
        // A fresh baseline, taken as drawing stops, serves both checks below: no turn while
        // undrawn, then the saved 45 degrees plus 3 more, which is one frame of 1/60 second at 180
        // degrees per second.
        const engine::Quaternion undrawn = food->rotatingTr->rotation();
        m.TickSeconds(0.25);
        EXPECT_LT(turnedSince(*food->rotatingTr, undrawn), 1e-3f);
        draw(true);
        m.Tick();
        EXPECT_NEAR(turnedSince(*food->rotatingTr, undrawn), 48.0f, 2.0f) << "a quarter second and a frame";
        m.scene.DestroyImmediate(object);
    }
}

}  // namespace
