// The battle royale's counters kept across launches, and its reward and place arithmetic.
#include "config/config_battle_royale.h"

#include "core/persisted_keys.h"
#include "core/temp_data_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Records each change of the win streak through the static hook. The list is static too, because
// the hook's lambda captures nothing and belongs to no test object.
struct Counters : ::testing::Test {
    void SetUp() override {
        ConfigBattleRoyale::onWinStrikeChanged = [](std::int32_t strike) { gladiator.push_back(strike); };
        // A static list outlives the fixture, so entries of the previous test must be dropped.
        gladiator.clear();
    }
    // The hook is shared by the whole process; left in place, it would go on recording for later
    // tests.
    void TearDown() override { ConfigBattleRoyale::onWinStrikeChanged = nullptr; }
    TempDataFolder folder;
    static inline std::vector<std::int32_t> gladiator;
};
}  // namespace

TEST_F(Counters, TwoWinsThenADefeatMoveTheStreakAndTheGladiator) {
    ConfigBattleRoyale royale;
    // Two wins raise both the streak and the level to 2. The defeat resets the streak to 0 but
    // leaves the level alone, because the level counts wins.
    royale.SetIsPlayerWinner(true);
    royale.SetIsPlayerWinner(true);
    royale.SetIsPlayerWinner(false);
    EXPECT_EQ(gladiator, (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_EQ(royale.WinStrike(), 0);
    EXPECT_EQ(royale.LevelIndex(), 2);
    EXPECT_EQ(PersistedKeys::BattleRoyaleLevelIndex.Get(), 2) << "wins are stored at once";
    // A second object stands for a restart: it can know the level only from the store.
    ConfigBattleRoyale nextLaunch;
    EXPECT_EQ(nextLaunch.LevelIndex(), 2);
}

TEST_F(Counters, TheFoodLayoutCyclesThroughThree) {
    ConfigBattleRoyale royale;
    std::vector<std::int32_t> seen;
    // Four steps are needed to see the wrap: 1, 2, back to 0, then 1 again.
    for (int i = 0; i < 4; ++i) {
        royale.ChangeFoodSpawnIndex();
        seen.push_back(royale.FoodSpawnIndex());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 0, 1}));
}

TEST_F(Counters, DamagedStoredCountersAreClampedWhenRead) {
    // Stored values are clamped on reading: negatives become 0 and oversized ones MAX_COUNTER. The
    // win further down starts from the cap and must stay there.
    PersistedKeys::BattleRoyaleLevelIndex.Set(-7);
    PersistedKeys::BattleRoyaleWinStrikeIndex.Set(2000000000);
    PersistedKeys::BattleRoyaleFoodSpawnIndex.Set(-4);
    ConfigBattleRoyale royale;
    EXPECT_EQ(royale.LevelIndex(), 0);
    EXPECT_EQ(royale.WinStrike(), ConfigBattleRoyale::MAX_COUNTER);
    EXPECT_EQ(royale.FoodSpawnIndex(), 0);
    royale.ChangeFoodSpawnIndex();
    EXPECT_EQ(royale.FoodSpawnIndex(), 1) << "a negative layout never turns the cycle negative";
    royale.SetIsPlayerWinner(true);
    EXPECT_EQ(royale.WinStrike(), ConfigBattleRoyale::MAX_COUNTER) << "no overflow past the cap";
}

TEST(BattleRoyaleRankTest, PlaceFollowsTheReward) {
    struct Case {
        const char* what;
        std::int32_t bots, reward, rank;
    };
    // The reward is the bots eliminated + 1 (0 before any elimination).
    const std::vector<Case> cases = {
        {"won: every bot eliminated", 10, 11, 1},
        {"three eliminated, still playing: 8 pigs", 10, 4, 8},
        {"eaten with 6 bots left", 10, 5, 7},
        {"eaten with 3 left", 10, 8, 4},
        {"eaten before any elimination", 10, 0, 11},
    };
    // The place is bots + 2 - reward, with a reward of 0 treated like 1. For 10 bots and reward 4
    // that is 8; for reward 0 it is 11, last among 10 bots and the player.
    for (const Case& c : cases) EXPECT_EQ(ConfigBattleRoyale::Rank(c.bots, c.reward), c.rank) << c.what;
}

#include "config/config_levels.h"

TEST_F(Counters, ADamagedSavedLevelIsClampedAndCountsOnSafely) {
    // One value below the range and the largest 32-bit integer. Unless the latter is clamped on
    // reading, the index + 1 below would overflow, which is undefined behaviour. Stepping past the
    // cap must also leave the level within it.
    for (const int stored : {-5, 2147483647}) {
        PersistedKeys::Current_Level_Index.Set(stored);
        ConfigLevels levels;
        const std::int32_t index = levels.CurrentIndex();
        EXPECT_GE(index, 0) << stored;
        EXPECT_LE(index, ConfigLevels::MAX_LEVEL_INDEX) << stored;
        levels.SetCurrentIndex(index + 1);  // the next level after a win
        EXPECT_LE(levels.CurrentIndex(), ConfigLevels::MAX_LEVEL_INDEX) << stored;
    }
}
