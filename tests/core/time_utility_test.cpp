/*
 * Checks that pausing stores the current time scale and resuming restores it, both for plain Stop
 * and Play and for the separate pause around ads. The scale and the stored values are global, so
 * the fixture resets them around each test.
 */
#include "core/time_utility.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Time;

namespace {
class TimeUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        TimeUtility::Reset();
    }
    void TearDown() override {
        TimeUtility::Reset();
        // One test lowers the level to Debug; restoring it here works even when that test stops
        // early.
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    }
};
}  // namespace

TEST_F(TimeUtilityTest, StopThenPlayRestoresTheScale) {
    std::vector<std::string> events;
    engine::Subscription a =
        TimeUtility::OnStop().Subscribe([&] { events.push_back("stop@" + std::to_string(Time::timeScale())); });
    engine::Subscription b = TimeUtility::OnPlay().Subscribe([&] { events.push_back("play"); });
    TimeUtility::Stop();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    TimeUtility::Play();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"stop@1.000000", "play"})) << "events come before the change";
    TimeUtility::SetTimeScale(0.5f);
    TimeUtility::Stop();
    TimeUtility::Play();
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeUtilityTest, AdsPauseRemembersTheScaleFromBeforeTheFirstBegin) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    engine::LogCapture log;
    Time::SetTimeScale(0.75f);
    TimeUtility::DefaultAdsTimeStop(true);
    // The scale is already 0 here. Storing it again would lose 0.75 and leave the game frozen
    // after the ad.
    TimeUtility::DefaultAdsTimeStop(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(TimeUtility::timeScaleBeforeAds(), 0.75f);
    TimeUtility::DefaultAdsTimeStop(false);
    EXPECT_EQ(Time::timeScale(), 0.75f);
    EXPECT_FALSE(TimeUtility::timeScaleBeforeAds());
    TimeUtility::DefaultAdsTimeStop(false);
    EXPECT_EQ(Time::timeScale(), 0.75f) << "a second end does nothing";
    // Four calls give two lines, since the repeated begin and the repeated end log nothing.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "(Ads Begin) Time Scale is now 0");
    EXPECT_EQ(log.lines()[1].text, "(Ads End) Time Scale is now 0.75");
}
