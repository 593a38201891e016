/*
 * Checks how losing and regaining application focus turns into pause and resume events, and the
 * time away that a resume reports. Tests move the clock by hand and broadcast focus changes
 * through the scene, so the durations are exact. A resume is raised only after an earlier loss,
 * and the time away counts from the first loss.
 */
#include "core/application_pause_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {
class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        scene.MakeActive();
        // The tests read the pause messages, so the level is lowered to let them through; TearDown
        // raises it to Warning again for whatever runs next.
        Log::SetMinimumLevel(LogLevel::Debug);
        scene.CreateGameObject("Pause").AddComponent<ApplicationPauseManager>();
    }
    void TearDown() override { Log::SetMinimumLevel(LogLevel::Warning); }
    Scene scene;
};
}  // namespace

TEST_F(PauseTest, BackAfterTwelveAndAHalfSeconds) {
    ApplicationPauseManager* pause = ApplicationPauseManager::Instance();
    ASSERT_NE(pause, nullptr);
    int pauses = 0;
    std::vector<float> resumes;
    Subscription a = pause->OnPause.Subscribe([&] { ++pauses; });
    Subscription b = pause->OnResume.Subscribe([&](float away) { resumes.push_back(away); });
    Time::Advance(3.0);
    LogCapture log;
    scene.BroadcastApplicationFocus(false);
    EXPECT_EQ(pauses, 1);
    EXPECT_FLOAT_EQ(pause->timeWhenPaused, 3.0f);
    Time::Advance(12.5);
    // Focus was lost at 3.0 and returns at 15.5, so the time away is 15.5 - 3.0 = 12.5.
    scene.BroadcastApplicationFocus(true);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_FLOAT_EQ(resumes[0], 12.5f);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "App Pause: pause now.");
    EXPECT_EQ(log.lines()[1].text, "App Pause: back after 12.50 sec.");
}

TEST_F(PauseTest, FocusWithoutAnEarlierLossRaisesNothing) {
    ApplicationPauseManager* pause = ApplicationPauseManager::Instance();
    int resumes = 0;
    Subscription s = pause->OnResume.Subscribe([&](float) { ++resumes; });
    Time::Advance(100.0);
    LogCapture log;
    scene.BroadcastApplicationFocus(true);
    EXPECT_EQ(resumes, 0) << "the focus at start-up is not a return";
    scene.BroadcastApplicationFocus(false);
    Time::Advance(1.0);
    scene.BroadcastApplicationFocus(false);  // a second loss keeps the first time stamp
    Time::Advance(1.0);
    // The losses come at 100 and 101 and the return at 102. Counting from the first gives 2.00; a
    // stamp renewed by the second would give 1.00.
    scene.BroadcastApplicationFocus(true);
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(log.Contains("back after 2.00 sec."));
}
