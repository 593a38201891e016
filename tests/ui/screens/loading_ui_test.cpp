// The match loading screen runs the loader's five steps at their points of the bar.
#include "ui/screens/loading_ui.h"

#include "core/time_utility.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/framework/framework_components.h"
#include "ui/framework/ui_test_scene.h"

#include <gtest/gtest.h>

namespace {

// Sets up a LoadingUI with just the bar and the hint it writes to. The static step callback is
// replaced by a recorder, so no real loading runs and the tests can read which step came on which
// frame.
struct LoadingScene : UiTestScene {
    LoadingScene() {
        loading = &Window<LoadingUI>("Loading");
        engine::GameObject& bar = scene.CreateGameObject("Bar", &loading->transform());
        loading->barLoading = bar.AddComponent<engine::ui::Image>();
        engine::GameObject& hint = scene.CreateGameObject("Hint", &loading->transform());
        loading->hintText = hint.AddComponent<engine::ui::Text>();
        LoadingUI::doLoadingStep = [this](int step) { steps.push_back({step, engine::Time::frameCount()}); };
    }
    // The callback is static and captures this fixture, so it must be cleared before the fixture
    // goes, or a later loading would write into a dead object.
    ~LoadingScene() { LoadingUI::doLoadingStep = nullptr; }

    LoadingUI* loading = nullptr;
    std::vector<std::pair<int, long>> steps;  // step, frame
};

}  // namespace

TEST(LoadingUITest, EachStepRunsOnceInOrderAtItsPointOfTheBar) {
    LoadingScene ui;
    ui.loading->Show(0.0f);
    ASSERT_FALSE(ui.loading->hintText->text().empty()) << "a loading hint from the hints table";
    // 2.5 s in steps of 1/60: the bar passes 10 % on the 16th frame, 50 % on the 76th.
    std::vector<int> frameOfStep;
    // A full bar takes 150 frames. The limit of 160 makes a missing step fail the count below
    // instead of looping forever.
    for (int frame = 1; frame <= 160 && ui.steps.size() < 5; ++frame) {
        ui.Tick();
        while (frameOfStep.size() < ui.steps.size()) frameOfStep.push_back(frame);
    }
    ASSERT_EQ(ui.steps.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ui.steps[i].first, i);
    // Each 10 % of the bar is 15 frames, so the steps lie 15 frames apart, the first just after
    // frame 15. The tolerance of one frame absorbs rounding in the summed time.
    const int expected[] = {16, 31, 46, 61, 76};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(frameOfStep[i], expected[i], 1) << "step " << i << " on its own frame";
    // The loop ended on the frame of the last step, the 76th, so the bar stands at 76 of 150
    // frames.
    EXPECT_NEAR(ui.loading->barLoading->fillAmount, 76.0f / 150.0f, 1e-3f);
}

TEST(LoadingUITest, ALongFrameRunsSeveralStepsAtOnceAndStoppedTimeHoldsTheBar) {
    LoadingScene ui;
    ui.loading->Show(0.0f);
    TimeUtility::Stop();
    ui.Tick(30);
    EXPECT_TRUE(ui.steps.empty()) << "with game time stopped the bar does not move";
    TimeUtility::Play();
    ui.Tick(13);  // 8.7 % of the bar
    EXPECT_TRUE(ui.steps.empty());
    // A third of a second is 13.3 % of 2.5 s. Added to 8.7 % it brings the bar to 22 %, past the
    // points of steps 0 and 1 but short of step 2 at 30 %.
    TickForTest(ui.scene, 1, 1.0 / 3.0);  // the longest frame the clock allows: past 10 and 20 %
    ASSERT_EQ(ui.steps.size(), 2u);
    EXPECT_EQ(ui.steps[0].second, ui.steps[1].second) << "steps 0 and 1 in one frame, in order";
    EXPECT_EQ(ui.steps[0].first, 0);
    EXPECT_EQ(ui.steps[1].first, 1);
}

TEST(LoadingUITest, EveryShowStartsAFreshBarAndStepMap) {
    LoadingScene ui;
    ui.loading->Show(0.0f);
    // 40 of 150 frames is 26.7 %, so the screen is hidden with steps 2 to 4 still to come.
    ui.Tick(40);  // steps 0 and 1
    ui.loading->Hide(0.0f);
    ui.steps.clear();
    ui.loading->Show(0.0f);
    EXPECT_EQ(ui.loading->barLoading->fillAmount, 0.0f);
    // 20 frames is 13.3 % of a fresh bar, enough for step 0 alone. A bar or step map carried over
    // from the first showing would give other steps here.
    ui.Tick(20);
    ASSERT_EQ(ui.steps.size(), 1u);
    EXPECT_EQ(ui.steps[0].first, 0) << "a loading left early leaves no step pending";
}
