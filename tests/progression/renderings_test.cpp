/*
 * Builds the menu's pig stage from an inline prefab tree and checks what it shows through its
 * public lists and its camera. The fixture instantiates the tree and runs one frame of zero
 * length, and the tests then drive the stage through the singleton pointer. The lists of pigs,
 * animators and body views run in parallel, so one stage index picks the same pig in each. The
 * camera depends on two inputs, a shown pig and a window's request that has to be made again frame
 * by frame.
 */
#include "progression/renderings.h"

#include "engine/assets/prefab.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/render_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "progression/body_view.h"
#include "progression/progression_components.h"
#include "progression_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using State = Renderings::State;

class RenderingsTest : public ProgressionTest {
protected:
    // The base set-up comes first because it makes the scene that the tree is instantiated into.
    // The component types are registered before that too, since the tree names them only by
    // string.
    void SetUp() override {
        ProgressionTest::SetUp();
        engine::RegisterRenderComponents();
        RegisterProgressionComponents();
        // Three templates give the valid stages 0 to 2, and the clamping tests count on that
        // number. The menu camera is a child of the same tree, referred to by object name and
        // component type.
        const nlohmann::json tree = {
            {"name", "MenuPigs"},
            {"position", {0, -2000, 0}},
            {"components",
             {{{"type", "Renderings"},
               {"swineTemplates", {"Prefabs/Player/PigBody_0", "Prefabs/Player/PigBody_4", "Prefabs/Player/PigBody_9"}},
               {"menuCamera", "MenuCamera:Camera"}}}},
            {"children",
             {{{"name", "MenuCamera"},
               {"components", {{{"type", "Camera"}, {"drawOverUi", true}, {"clearFlags", "Nothing"}}}}}}}};
        engine::Instantiate(engine::Prefabs::FromJson("MenuPigs", tree));
        Tick(1, 0.0);  // Start fills the animators and bodies
        renderings = Renderings::Instance();
        ASSERT_TRUE(renderings);
        ASSERT_EQ(renderings->swineObjects.size(), 3u);
    }
    // One flag per stage, in list order; an empty handle counts as hidden.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& pig : renderings->swineObjects) shown.push_back(pig && pig->activeSelf());
        return shown;
    }
    static engine::Color MainColor(const BodyView& view) {
        return view.MeshFilter(BodyView::PartType::Main)->material.color;
    }
    Renderings* renderings = nullptr;
};

}  // namespace

TEST_F(RenderingsTest, ShowSwineClampsTheStageShowsOnlyItAndPlaysTheStateFromItsStart) {
    struct Case {
        std::int32_t asked;
        State state;
        std::int32_t shown;
        const char* animation;
    };
    // With three stages, -4 is raised to 0 and 99 is lowered to 2. The last row asks for the stage
    // and state already showing, which must still restart the animation.
    const Case cases[] = {{1, State::Walk, 1, "Walk"}, {-4, State::Dance, 0, "Dance"},
                          {99, State::Regret, 2, "Regret"}, {2, State::Regret, 2, "Regret"}};
    for (const Case& c : cases) {
        // Three frames of 0.25 s move a running animation 0.75 s on, so a state time of 0 after
        // the next call can only come from a restart.
        Tick(3);
        renderings->ShowSwine(c.asked, 0, c.state);
        EXPECT_EQ(renderings->ShownIndex(), c.shown) << c.asked;
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(c.shown)] = true;
        EXPECT_EQ(Shown(), expected) << c.asked;
        const engine::Animator* animator = renderings->animators[static_cast<std::size_t>(c.shown)].Get();
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->GetCurrentState(), c.animation) << c.asked;
        // Shown again in the same state, it starts over.
        EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f) << c.asked;
    }
}

TEST_F(RenderingsTest, TheShownPigWearsTheSkinAndIsOnlyALookOnItsOwnLayer) {
    renderings->ShowSwine(0, 0, State::Walk);
    BodyView* view = renderings->bodyViews[0].Get();
    ASSERT_TRUE(view);
    const engine::Color plain = MainColor(*view);
    renderings->ShowSwine(0, 5, State::Walk);
    EXPECT_EQ(view->currentSkinIndex, 5);
    EXPECT_NE(MainColor(*view), plain);
    // A skin the body does not have leaves its look as it was.
    const engine::Color worn = MainColor(*view);
    renderings->ShowSwine(0, 1000, State::Walk);
    EXPECT_EQ(MainColor(*view), worn);

    // The layer is checked to be non-negative before it is used as a shift count. The camera's
    // mask must hold that single bit: layer 3, for example, would give 8.
    const int layer = engine::Layers::NameToLayer(Renderings::kLayerName);
    ASSERT_GE(layer, 0);
    EXPECT_EQ(renderings->menuCamera->cullingMask, 1u << static_cast<unsigned>(layer));
    for (const auto& pig : renderings->swineObjects) {
        // A preview is no body of the match: nothing to collide with, eat or steer.
        for (const auto& component : pig->components()) {
            // This is a list of permitted types, so a component of any other type left on a
            // preview fails here, including one added to the templates later.
            const engine::Component* c = component.get();
            EXPECT_TRUE(dynamic_cast<const engine::Transform*>(c) || dynamic_cast<const engine::Model*>(c) ||
                        dynamic_cast<const BodyView*>(c) || dynamic_cast<const engine::Animator*>(c))
                << pig->name << " keeps a component of the match";
        }
        EXPECT_TRUE(pig->GetComponent<engine::Animator>() && pig->GetComponent<BodyView>()) << pig->name;
        for (engine::MeshRenderer* r : pig->GetComponentsInChildren<engine::MeshRenderer>(true))
            EXPECT_EQ(r->gameObject().layer, layer) << pig->name;
    }
}

TEST_F(RenderingsTest, WalkBlendIsSetOnlyForAWalkThatAsksForIt) {
    const engine::Animator* animator = renderings->animators[1].Get();
    renderings->ShowSwine(1, 0, State::Walk);
    EXPECT_FLOAT_EQ(animator->GetFloat("walk_blend"), 0.0f);
    renderings->ShowSwine(1, 0, State::Walk, true);
    EXPECT_FLOAT_EQ(animator->GetFloat("walk_blend"), 1.0f);
    // The blend stands at 1 from the call before, so this passes only if showing a dance puts it
    // back to 0 and ignores the flag.
    renderings->ShowSwine(1, 0, State::Dance, true);
    EXPECT_FLOAT_EQ(animator->GetFloat("walk_blend"), 0.0f);
    renderings->ShowSwine(7, 0, State::Walk, true);  // clamped to the last stage
    EXPECT_FLOAT_EQ(renderings->animators[2]->GetFloat("walk_blend"), 1.0f);
}

TEST_F(RenderingsTest, TheCameraDrawsOnlyWhileAPigIsShownAndAWindowAsksAndHideAllHidesEverything) {
    engine::Camera* camera = renderings->menuCamera.Get();
    ASSERT_TRUE(camera);
    EXPECT_FALSE(camera->enabled());
    renderings->ShowSwine(2, 3, State::Dance);
    Tick(1);
    EXPECT_FALSE(camera->enabled()) << "no window shows the pig";
    // The request is renewed before each frame, as a window that stays open would do it.
    for (int i = 0; i < 3; ++i) {
        renderings->ShowInScreenRect({135, 480, 270, 240});
        Tick(1);
        EXPECT_TRUE(camera->enabled());
    }
    // No request is made in these two frames, and the camera has to be off by the end of the
    // second although the pig is still shown.
    Tick(2);
    EXPECT_FALSE(camera->enabled()) << "the window stopped asking";

    // A request is pending when the pigs are hidden, and hiding must win over it in the next
    // frame.
    renderings->ShowInScreenRect({0, 0, 100, 100});
    renderings->HideAllSwines();
    Tick(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(renderings->ShownIndex(), -1);
    EXPECT_FALSE(camera->enabled());
}
