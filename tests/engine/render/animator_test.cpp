/*
 * Runs Animator components in a live scene and checks parameters, state changes, procedural poses,
 * culling and the choice of clock. The fixture builds a small pig from JSON and advances the scene
 * in fixed steps, so results do not depend on real time. Triggers and bools are set first and take
 * effect on a following tick, while Play switches at once. Pose tests read the transforms of the
 * model's named parts and compare them with their rest pose or with a second pig.
 */
#include "engine/render/animator.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/model.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The component types must be registered before a prefab names them as "Model" and
        // "Animator".
        RegisterRenderComponents();
        // Time is shared by the whole process, so a scale or clock left by an earlier test is
        // cleared here.
        Time::Reset();
        scene.MakeActive();
    }
    // Pass false for bind to leave the start of the components to a later tick, for example to
    // start two pigs in the same one.
    GameObject& Pig(json animator = json::object(), bool bind = true) {
        animator["type"] = "Animator";
        // Each leg's pivot lies 0.2 above its centre, so a rotation swings the leg from its upper
        // part and not about its middle.
        json t = json::parse(R"({ "name": "Pig", "components": [ { "type": "Model", "parts": [
            { "name": "Body", "mesh": "sphere", "position": [0, 0.6, 0] },
            { "name": "Head", "parent": "Body", "mesh": "sphere", "position": [0, 0.9, 0.7], "scale": 0.6 },
            { "name": "LegFL", "mesh": "cylinder", "position": [-0.3, 0.2, 0.4], "pivot": [-0.3, 0.4, 0.4] },
            { "name": "LegFR", "mesh": "cylinder", "position": [0.3, 0.2, 0.4], "pivot": [0.3, 0.4, 0.4] } ] } ] })");
        t["components"].push_back(animator);
        GameObject& go = Instantiate(Prefabs::FromJson("Pig", t));
        if (bind) scene.Tick(kStep);  // Start binds the parts
        return go;
    }
    void Run(float seconds) {
        // Runs until the summed steps reach the requested time, so it can overshoot by up to one
        // step: 0.6 seconds takes about 36 ticks.
        for (float t = 0; t < seconds; t += kStep) scene.Tick(kStep);
    }
    Scene scene;
};

}  // namespace

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndTypes) {
    Animator& a = *Pig().GetComponent<Animator>();
    a.SetFloat("walk_blend", 0.5f);
    a.SetInteger("stage", 3);
    a.SetBool("sad", true);
    EXPECT_FLOAT_EQ(a.GetFloat("walk_blend"), 0.5f);
    EXPECT_EQ(a.GetInteger("stage"), 3);
    EXPECT_TRUE(a.GetBool("sad"));
    EXPECT_FALSE(a.HasParameter("missing"));
    // Reading an unknown parameter yields zero instead of failing; HasParameter tells it from one
    // that was set to zero.
    EXPECT_FLOAT_EQ(a.GetFloat("missing"), 0.0f);
    a.SetTrigger("Win");
    EXPECT_TRUE(a.IsTriggerSet("Win"));
    a.ResetTrigger("Win");
    EXPECT_FALSE(a.IsTriggerSet("Win"));
}

TEST_F(AnimatorTest, DefaultStatesAreEnteredByTriggersThatAreConsumed) {
    Animator& a = *Pig().GetComponent<Animator>();
    // No states were given in the JSON, so these names come from the animator's built-in set.
    EXPECT_EQ(a.GetCurrentState(), "Idle");
    a.SetTrigger("Win");
    scene.Tick(kStep);
    EXPECT_EQ(a.GetCurrentState(), "Win");
    // The transition uses the trigger up; if it stayed set, it could fire again on a later tick.
    EXPECT_FALSE(a.IsTriggerSet("Win"));
    a.SetTrigger("Regret");
    scene.Tick(kStep);
    EXPECT_TRUE(a.IsInState("Regret"));
    EXPECT_TRUE(a.Play("Dance"));
    EXPECT_EQ(a.GetCurrentState(), "Dance");
    // Play works without a tick and restarts the state's clock at zero.
    EXPECT_FLOAT_EQ(a.stateTime(), 0.0f);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateIsRefusedAndLogged) {
    Animator& a = *Pig().GetComponent<Animator>();
    LogCapture log;
    EXPECT_FALSE(a.Play("Fly"));
    EXPECT_EQ(a.GetCurrentState(), "Idle");
    EXPECT_TRUE(log.Contains("Fly"));
}

TEST_F(AnimatorTest, TemplateStatesTransitionsAndTimedNextState) {
    // Happy lasts 0.5 seconds and then moves to its "next" state, so a run of 0.6 seconds ends in
    // Idle. The two bool transitions form a pair: sad being true leads from Idle to Sulk, and
    // "value": false lets the same bool lead back.
    Animator& a = *Pig(json::parse(R"({
        "defaultState": "Idle",
        "states": [ {"name": "Idle", "motion": "idle"}, {"name": "Happy", "motion": "win", "duration": 0.5, "next": "Idle"},
                    {"name": "Sulk", "motion": "regret"} ],
        "transitions": [ {"to": "Happy", "trigger": "cheer"}, {"from": "Idle", "to": "Sulk", "bool": "sad"},
                         {"from": "Sulk", "to": "Idle", "bool": "sad", "value": false} ] })"))
                       .GetComponent<Animator>();
    a.SetTrigger("cheer");
    scene.Tick(kStep);
    EXPECT_EQ(a.GetCurrentState(), "Happy");
    Run(0.6f);
    EXPECT_EQ(a.GetCurrentState(), "Idle");
    a.SetBool("sad", true);
    scene.Tick(kStep);
    EXPECT_EQ(a.GetCurrentState(), "Sulk");
    a.SetBool("sad", false);
    scene.Tick(kStep);
    EXPECT_EQ(a.GetCurrentState(), "Idle");
}

TEST_F(AnimatorTest, TransitionToAnUnknownStateIsALoadError) {
    // "B" is not among the states, so the mistake surfaces while the pig is being built or started
    // and not when the trigger is first used.
    EXPECT_THROW(Pig(json::parse(R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "trigger": "t"}]})")),
                 AssetError);
}

TEST_F(AnimatorTest, WalkSwingsTheLegsOppositeWaysOnlyWhenBlendedIn) {
    GameObject& pig = Pig();
    Animator& a = *pig.GetComponent<Animator>();
    Model& model = *pig.GetComponent<Model>();
    Transform& left = *model.FindPart("LegFL");
    Transform& right = *model.FindPart("LegFR");
    Run(0.5f);
    // Half a second without walk_blend must leave the leg at rest, which shows that the swing
    // comes from the blend.
    EXPECT_NEAR(glm::angle(left.localRotation()), 0.0f, 1e-3f);
    a.SetFloat("walk_blend", 1.0f);
    a.SetFloat("walk_speed", 1.0f);
    float maxLeft = 0.0f, maxBody = 0.0f;
    // Taken just before the first walking step, so maxBody measures how far the body rises from
    // there.
    const float bodyRest = model.FindPart("Body")->localPosition().y;
    for (int i = 0; i < 60; ++i) {
        scene.Tick(kStep);
        const float l = ToEulerDegrees(left.localRotation()).x, r = ToEulerDegrees(right.localRotation()).x;
        // Maps angles above 180 to negative ones so that signs can be compared: 350 becomes -10,
        // and against a right leg at 10 the product is -100, which means opposite directions.
        auto wrap = [](float d) { return d > 180.0f ? d - 360.0f : d; };
        // Near the crossing point both angles are close to zero and their signs mean little, so
        // those frames are skipped.
        if (std::abs(wrap(l)) > 1.0f) {
            EXPECT_LT(wrap(l) * wrap(r), 0.0f);
        }
        maxLeft = std::max(maxLeft, std::abs(wrap(l)));
        maxBody = std::max(maxBody, model.FindPart("Body")->localPosition().y - bodyRest);
    }
    EXPECT_GT(maxLeft, 15.0f);
    EXPECT_GT(maxBody, 0.02f);
}

TEST_F(AnimatorTest, LoopPulsesScaleAroundWhatTheGameSet) {
    GameObject& go = scene.CreateGameObject("Button");
    // The scale of 2 is set before the pulse begins. The bounds 2.05 and 2.3 allow a peak 2.5 to
    // 15 percent above it; a pulse around 1 would miss them.
    go.transform().SetLocalScale(Vector3(2.0f));
    Animator& a = go.AddComponent<Animator>();
    a.Play("Loop");
    float biggest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        // Steps the animator directly, without scene ticks, so nothing else moves the object.
        a.Step(kStep);
        biggest = std::max(biggest, go.transform().localScale().x);
    }
    EXPECT_GT(biggest, 2.05f);
    EXPECT_LT(biggest, 2.3f);
    a.Play("Idle");
    for (int i = 0; i < 30; ++i) a.Step(kStep);
    // Leaving Loop must give back the scale of 2 and not keep the size the pulse had when it
    // stopped.
    EXPECT_NEAR(go.transform().localScale().x, 2.0f, 1e-4f);
}

// Culled parts keep their poses only while nothing draws; the walk goes on meanwhile, so the
// first drawn frame shows the pose an always-animated twin has at the same time.
TEST_F(AnimatorTest, CulledPartsRestWhileNothingDrawsAndCatchUpWhenDrawn) {
    scene.Service<Renderer>().SetBackend(std::make_shared<NullRenderBackend>(false));
    // Left unbound so that the tick made for the twin starts both pigs together. With the default,
    // this pig would be one step ahead and the final comparison would be off.
    GameObject& culledPig = Pig(json::object(), false);
    GameObject& twin = Pig();
    Animator& culled = *culledPig.GetComponent<Animator>();
    Animator& always = *twin.GetComponent<Animator>();
    culled.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    Transform& culledLeg = *culledPig.GetComponent<Model>()->FindPart("LegFL");
    Transform& twinLeg = *twin.GetComponent<Model>()->FindPart("LegFL");
    const Quaternion rest = culledLeg.localRotation();
    const std::uint64_t restVersion = culledLeg.worldVersion();
    for (Animator* a : {&culled, &always}) {
        a->SetFloat("walk_blend", 1.0f);
        a->SetFloat("walk_speed", 1.0f);
    }
    Run(0.3f);
    EXPECT_EQ(culledLeg.localRotation(), rest);
    EXPECT_EQ(culledLeg.worldVersion(), restVersion);  // not even touched
    // Proves that the walk really moved the twin by now, so the culled leg's stillness is due to
    // culling and not to a motionless walk.
    EXPECT_GT(glm::angle(twinLeg.localRotation()), glm::radians(5.0f));
    scene.Service<Renderer>().SetBackend(std::make_shared<NullRenderBackend>(true));
    scene.Tick(kStep);
    // Multiplying by the inverse leaves the rotation between the two legs, and an angle near zero
    // means they have the same pose. One drawn tick must be enough to get there.
    EXPECT_NEAR(glm::angle(culledLeg.localRotation() * glm::inverse(twinLeg.localRotation())), 0.0f, 1e-4f);
}

// Menus stop game time; an animator in real time keeps moving there, one in game time waits.
TEST_F(AnimatorTest, AnUnscaledAnimatorMovesWhileGameTimeIsStopped) {
    GameObject& menu = Pig(json{{"unscaledTime", true}});
    GameObject& field = Pig();
    Animator* menuAnimator = menu.GetComponent<Animator>();
    Animator* fieldAnimator = field.GetComponent<Animator>();
    ASSERT_TRUE(menuAnimator->unscaledTime);
    menuAnimator->Play("Dance");
    fieldAnimator->Play("Dance");
    // Both animators enter Dance before time stops, so their state clocks start equal at zero and
    // differ just by the clock each one follows.
    Time::SetTimeScale(0.0f);
    Run(0.5f);
    Time::SetTimeScale(1.0f);
    // The run covers 0.5 seconds of real-time steps; the limit of 0.4 leaves room for rounding in
    // the step count.
    EXPECT_GT(menuAnimator->stateTime(), 0.4f);
    EXPECT_FLOAT_EQ(fieldAnimator->stateTime(), 0.0f);
}
