#include "progression/lives.h"

#include "core/persisted_keys.h"
#include "core/real_clock.h"
#include "progression_fixture.h"

namespace {

class LivesTest : public ProgressionTest {
protected:
    Lives& Make() {
        Lives& lives = scene->CreateGameObject("Managers").AddComponent<Lives>();
        Tick(1, 0.0);  // Start
        return lives;
    }
};

}  // namespace

TEST_F(LivesTest, FirstStartHasFiveLivesAndNoCountdown) {
    Lives& lives = Make();
    EXPECT_EQ(lives.Available(), 5);
    EXPECT_EQ(lives.TimerSec(), 0);
    EXPECT_EQ(Lives::Instance(), &lives);
}

TEST_F(LivesTest, OneLifeComesBackAfterFifteenMinutesOfRealTime) {
    Lives& lives = Make();
    int availableEvents = 0;
    engine::Subscription s = lives.OnAvailableValueChanged.Subscribe([&] { ++availableEvents; });
    lives.UseLife();
    EXPECT_EQ(lives.Available(), 4);
    EXPECT_EQ(lives.TimerSec(), 900);
    EXPECT_EQ(PersistedKeys::Timer_Value.Get(), 900);
    Seconds(450);
    EXPECT_EQ(lives.TimerSec(), 450);
    Seconds(450);
    EXPECT_EQ(lives.Available(), 5);
    EXPECT_EQ(lives.TimerSec(), 0);
    Seconds(2000);
    EXPECT_EQ(lives.Available(), 5) << "the countdown rests at five lives";
    EXPECT_EQ(lives.TimerSec(), 0);
    EXPECT_EQ(availableEvents, 2);
}

TEST_F(LivesTest, ThreeQuickLossesShareOneCountdownUntilFull) {
    Lives& lives = Make();
    for (int i = 0; i < 3; ++i) lives.UseLife();
    EXPECT_EQ(lives.Available(), 2);
    EXPECT_EQ(lives.TimerSec(), 900);
    for (int expected : {3, 4, 5}) {
        Seconds(900);
        EXPECT_EQ(lives.Available(), expected);
        EXPECT_EQ(lives.TimerSec(), expected < 5 ? 900 : 0);
    }
}

TEST_F(LivesTest, UsingALifeAtZeroLeavesZero) {
    Lives& lives = Make();
    for (int i = 0; i < 7; ++i) lives.UseLife();
    EXPECT_EQ(lives.Available(), 0);
    EXPECT_EQ(lives.TimerSec(), 900);
}

TEST_F(LivesTest, TheRewardedLifeAtZeroGivesOneAndRestartsTheCountdown) {
    Lives& lives = Make();
    for (int i = 0; i < 5; ++i) lives.UseLife();
    Seconds(300);
    lives.FastForwardTimer();
    EXPECT_EQ(lives.Available(), 1);
    EXPECT_EQ(lives.TimerSec(), 900);
    Seconds(10);
    EXPECT_EQ(lives.Available(), 1);
    EXPECT_LT(lives.TimerSec(), 900);
}

// What a start after the game was closed gives, from the lives and the countdown it was closed
// with and the wall time that passed (negative: the clock was set back).
TEST_F(LivesTest, CatchUpAfterARestart) {
    struct Case {
        int available, timer;
        std::int64_t closed;
        int expectAvailable, expectTimer;
    };
    const Case cases[] = {
        {2, 600, 1000, 3, 500},    // 600 - 1800 - 1000 + 3600 = 1400 still needed
        {0, 900, 75 * 60, 5, 0},   // exactly enough for all five
        {0, 900, 100000, 5, 0},    // far more than enough
        {0, 900, 75 * 60 - 1, 4, 1},
        {3, 300, 300, 4, 900},     // the countdown ended exactly at the start: one more life
        {1, 900, 0, 1, 900},
        {1, 900, -50000, 1, 900},  // a clock set back grants nothing and takes nothing
        {4, 120, -7, 4, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available << " lives, " << c.timer << " s, closed " << c.closed << " s");
        engine::Prefs::DeleteAll();
        RealClock::SetForTesting(kStart);
        PersistedKeys::Lives_Available.Set(c.available);
        PersistedKeys::Timer_Value.Set(c.timer);
        PersistedKeys::Timer_DateTime.Set(RealClock::Format(kStart));
        Restart(c.closed);
        Lives& lives = Make();
        EXPECT_EQ(lives.Available(), c.expectAvailable);
        EXPECT_EQ(lives.TimerSec(), c.expectTimer);
        EXPECT_GE(lives.TimerSec(), 0);
        EXPECT_EQ(RealClock::Parse(lives.DateTimeString()), RealClock::Now()) << "the moment becomes now";
    }
}

TEST_F(LivesTest, CountdownSurvivesARealRestart) {
    {
        Lives& lives = Make();
        lives.UseLife();
        lives.UseLife();
        Seconds(100);
        EXPECT_EQ(lives.TimerSec(), 800);
    }
    Restart(1000);
    Lives& lives = Make();
    // 800 left with 3 lives, closed for 1000 s: 4 lives and about 700 s left; the moment is stored
    // every ten changes, so up to ten seconds more may have counted.
    EXPECT_EQ(lives.Available(), 4);
    EXPECT_LE(lives.TimerSec(), 700);
    EXPECT_GE(lives.TimerSec(), 690);
}

TEST_F(LivesTest, UnreadableStoredStateCountsAsNoTimeAndValidLives) {
    struct Case {
        int available, timer;
        const char* stamp;
        int expectAvailable, expectTimer;
    };
    const Case cases[] = {
        {2, 400, "", 2, 400},
        {2, 400, "24.12.2026 18:00:00", 2, 400},  // a local format of some culture: unreadable
        {2, 400, "2026-02-31T10:00:00Z", 2, 400},
        {9, 400, "", 5, 0},                          // more lives than can be held
        {-3, 400, "", 0, 400},
        {3, -20, "", 4, 900},                         // a negative countdown: the life is due
        {4, 5000, "", 4, 900},                        // never longer than one restore
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available << " / " << c.timer << " / '" << c.stamp << "'");
        engine::Prefs::DeleteAll();
        PersistedKeys::Lives_Available.Set(c.available);
        PersistedKeys::Timer_Value.Set(c.timer);
        PersistedKeys::Timer_DateTime.Set(c.stamp);
        Restart(5000);
        Lives& lives = Make();
        EXPECT_EQ(lives.Available(), c.expectAvailable);
        EXPECT_EQ(lives.TimerSec(), c.expectTimer);
    }
}
