// The hourly chest on its own: a fixed wall clock, a private settings store, and a start after
// a quit made by building the chest again from what was saved.
#include "ui/screens/bonus_chest.h"

#include "core/persisted_keys.h"
#include "core/real_clock.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Look = BonusChest::Look;

class BonusChestTest : public ::testing::Test {
protected:
    /// 2026-06-01T12:00:00Z.
    static constexpr std::int64_t kStart = 1780315200;

    void SetUp() override {
        char pattern[] = "/tmp/gobblehog-chest-XXXXXX";
        if (!mkdtemp(pattern)) ADD_FAILURE() << "mkdtemp failed";
        m_folder = pattern;
        engine::Files::SetDataFolder(m_folder);
        engine::Prefs::SetFile({});
        RealClock::SetForTesting(kStart);
    }
    void TearDown() override {
        chest.reset();
        RealClock::SetForTesting(std::nullopt);
        engine::Prefs::Reset();
        engine::Files::SetDataFolder({});
        std::filesystem::remove_all(m_folder);
    }

    /// A start of the game: the chest read from the store.
    BonusChest& Start() {
        chest = std::make_unique<BonusChest>();
        chest->grantCoins = [this] { ++payouts; };
        chest->planReminder = [this](std::int64_t at) { reminders.push_back(at); };
        chest->onLook = [this](Look look) { looks.push_back(look); };
        chest->Start();
        return *chest;
    }
    /// A quit (the store saved and dropped), then `closed` seconds of wall time.
    void Quit(std::int64_t closed) {
        chest.reset();
        ASSERT_TRUE(engine::Prefs::Save());
        engine::Prefs::Reset();
        RealClock::Shift(closed);
    }
    /// Real time passing with the menu open, in frames of 1/8 s (exact in binary, so whole
    /// seconds land on whole seconds).
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 8.0f + 0.5f); ++i) chest->Tick(0.125f);
    }
    void Stored(std::int32_t timer, const std::string& moment) {
        PersistedKeys::Bonus_Chest_Timer_Value.Set(timer);
        PersistedKeys::Bonus_Chest_Timer_DateTime.Set(moment);
    }

    std::unique_ptr<BonusChest> chest;
    int payouts = 0;
    std::vector<std::int64_t> reminders;
    std::vector<Look> looks;

private:
    std::filesystem::path m_folder;
};

TEST_F(BonusChestTest, AFirstStartBeginsAFullPeriodWithoutCoins) {
    BonusChest& c = Start();
    EXPECT_EQ(c.TimerSec(), BonusChest::BONUS_COINS_PERIOD);
    EXPECT_EQ(payouts, 0);
    EXPECT_EQ(RealClock::Parse(PersistedKeys::Bonus_Chest_Timer_DateTime.Get()), kStart);
    EXPECT_EQ(reminders, std::vector<std::int64_t>{kStart + 3600});
    EXPECT_FALSE(c.Press()) << "a locked chest only shakes";
    EXPECT_EQ(looks.back(), Look::Locked);
}

TEST_F(BonusChestTest, TheCountdownRunsOnWhileTheGameIsClosed) {
    Start();
    Run(25.0f);
    EXPECT_EQ(chest->TimerSec(), 3575);
    EXPECT_EQ(PersistedKeys::Bonus_Chest_Timer_Value.Get(), 3575);
    Quit(600);
    // The reference moment is stored every 10 steps: at most that much is counted twice.
    const std::int32_t left = Start().TimerSec();
    EXPECT_LE(left, 3575 - 600);
    EXPECT_GE(left, 3575 - 600 - BonusChest::SAVE_TIME_PERIOD);
}

TEST_F(BonusChestTest, ARestartAfterTheCountdownRanOutShowsTheChestReady) {
    Stored(100, RealClock::Format(kStart));
    Quit(5 * 60);
    BonusChest& c = Start();
    EXPECT_TRUE(c.IsReady());
    EXPECT_EQ(c.TimerSec(), 0);
    EXPECT_EQ(looks.back(), Look::Attention);
    EXPECT_EQ(payouts, 0) << "a ready chest waits to be opened";
}

TEST_F(BonusChestTest, AnOpenedChestPaysOnceTwoSecondsLaterAndStartsTheNextHour) {
    Stored(0, RealClock::Format(kStart));
    BonusChest& c = Start();
    ASSERT_TRUE(c.Press());
    EXPECT_EQ(looks.back(), Look::Open);
    EXPECT_FALSE(c.Press()) << "an opening chest takes no taps";
    Run(1.875f);
    EXPECT_EQ(payouts, 0);
    Run(0.125f);
    EXPECT_EQ(payouts, 1);
    EXPECT_EQ(c.TimerSec(), BonusChest::BONUS_COINS_PERIOD);
    EXPECT_EQ(looks.back(), Look::Idle);
    EXPECT_TRUE(c.IsTouchable());
    EXPECT_EQ(reminders.back(), kStart + 3600);
    Run(5.0f);
    EXPECT_EQ(payouts, 1);
}

TEST_F(BonusChestTest, LeavingTheMenuWithinTwoSecondsPaysOnce) {
    Stored(0, RealClock::Format(kStart));
    BonusChest& c = Start();
    ASSERT_TRUE(c.Press());
    Run(0.5f);
    c.PayOutIfOpening();
    EXPECT_EQ(payouts, 1);
    Run(3.0f);
    c.PayOutIfOpening();
    EXPECT_EQ(payouts, 1);
    EXPECT_EQ(c.TimerSec(), BonusChest::BONUS_COINS_PERIOD - 3);
}

// A clock set back, a stamp that is not a moment, a store edited by hand: no coins, no time
// granted, and never a negative countdown.
TEST_F(BonusChestTest, AStampThatCannotCountGrantsNothing) {
    struct Case {
        const char* what;
        std::int32_t timer;
        std::string moment;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"future stamp", 1200, RealClock::Format(kStart + 5000), 1200},
        {"unreadable stamp", 1200, "yesterday", 1200},
        {"a gap too large to count", 1200, RealClock::Format(kStart - 3'000'000'000LL), 1200},
        {"negative countdown", -50, RealClock::Format(kStart), 0},
        {"countdown past one period", 99999, RealClock::Format(kStart), BonusChest::BONUS_COINS_PERIOD},
    };
    for (const Case& c : cases) {
        Stored(c.timer, c.moment);
        payouts = 0;
        const BonusChest& chestNow = Start();
        EXPECT_EQ(chestNow.TimerSec(), c.expected) << c.what;
        EXPECT_EQ(payouts, 0) << c.what;
        EXPECT_EQ(RealClock::Parse(PersistedKeys::Bonus_Chest_Timer_DateTime.Get()), kStart)
            << c.what << ": the stamp is now";
    }
}

TEST_F(BonusChestTest, LeavingTheGameWithTheChestReadyPlansAReminderInHalfAnHour) {
    Start();
    reminders.clear();
    chest->ApplicationPaused();
    EXPECT_TRUE(reminders.empty()) << "a locked chest keeps the plan of its readiness";
    Stored(0, RealClock::Format(kStart));
    Start();
    chest->ApplicationPaused();
    EXPECT_EQ(reminders, std::vector<std::int64_t>{kStart + 30 * 60});
}

}  // namespace
