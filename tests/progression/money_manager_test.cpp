/*
 * Checks that a coin change alters and saves the balance at once, while the labels count towards
 * it frame by frame. The balance is reached through static calls such as RegisterChange; the
 * manager in the scene holds the amount on display and moves it during Tick, and Shown records the
 * label after each frame. Static state and loaded balance data outlive a scene, so the fixture
 * resets them around the tests. Tests of the animation first run a frame of zero seconds, so that
 * Start is over before the change.
 */
#include "progression/money_manager.h"

#include "config/config_daily_quests.h"
#include "core/persisted_keys.h"
#include "engine/ui/text.h"
#include "localisation/k_localize_me.h"
#include "progression/achievement_manager.h"
#include "progression/balance_data.h"
#include "progression_fixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class MoneyTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        BalanceData::ResetForTesting();
        MoneyManager::ResetForTesting();
    }
    void TearDown() override {
        // A test may have loaded amounts from its own folder; dropping them here keeps them out of
        // whatever runs next.
        BalanceData::ResetForTesting();
        ProgressionTest::TearDown();
    }
    // Runs no frame: the label already shows the stored balance when this returns. Tests that need
    // Start to be over call Tick themselves.
    MoneyManager& Make() {
        engine::GameObject& object = scene->CreateGameObject("Managers");
        label = &object.AddComponent<engine::ui::Text>();
        MoneyManager& money = object.AddComponent<MoneyManager>();
        money.AddCurrencyText(engine::Ref<engine::ui::Text>(label));
        return money;
    }
    /// The labels after each of `frames` frames.
    std::vector<int> Shown(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            Tick(1, 1.0 / 60.0);
            // The label must hold a bare number, since stoi throws on text that does not start
            // with one.
            shown.push_back(std::stoi(label->text()));
        }
        return shown;
    }
    // Belongs to the scene of the latest Make, so it must not be read between replacing the scene
    // and calling Make again.
    engine::ui::Text* label = nullptr;
};

}  // namespace

TEST_F(MoneyTest, FirstStartHoldsAndShowsZero) {
    Make();
    EXPECT_EQ(MoneyManager::Currency(), 0);
    EXPECT_EQ(label->text(), "0");
}

TEST_F(MoneyTest, AGainOfAHundredCountsUpWithoutOvershoot) {
    MoneyManager& money = Make();
    Tick(1, 0.0);
    MoneyManager::RegisterChange(100, false);
    EXPECT_EQ(PersistedKeys::coin.Get(), 100) << "saved at once";
    const std::vector<int> shown = Shown(60);
    // The step follows from what is still missing. Above 48 it is 8, so seven frames reach 56; the
    // remaining 44 go one by one, giving 7 + 44 = 51 frames.
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 7), (std::vector<int>{8, 16, 24, 32, 40, 48, 56}));
    EXPECT_EQ(shown[50], 100) << "51 frames in all";
    EXPECT_EQ(shown[49], 99);
    EXPECT_EQ(shown.back(), 100);
    EXPECT_EQ(money.visualCurrency(), 100);

    MoneyManager::RegisterChange(-100, false);
    // Counting down takes the same steps with the sign turned, so 51 frames are again just enough.
    const std::vector<int> down = Shown(51);
    EXPECT_EQ(down[0], 92);
    EXPECT_EQ(down.back(), 0);
}

TEST_F(MoneyTest, StepSizesByDifference) {
    struct Case {
        int difference, step;
    };
    // The cases sit on both sides of each bound: 48/49, 342/343 and 2400/2401. Each larger step is
    // a sixth of its lower bound, rounded down: 49 gives 8, 343 gives 57, 2401 gives 400.
    for (const Case c : {Case{1, 1}, Case{48, 1}, Case{49, 8}, Case{342, 8}, Case{343, 57}, Case{2400, 57},
                         Case{2401, 400}, Case{-49, -8}, Case{-48, -1}}) {
        SCOPED_TRACE(c.difference);
        engine::Prefs::DeleteAll();
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
        MoneyManager& money = Make();
        Tick(1, 0.0);
        const int before = money.visualCurrency();
        MoneyManager::RegisterChange(c.difference, false);
        // Only the first frame is measured, because later ones choose their step from a smaller
        // remainder.
        Tick(1, 1.0 / 60.0);
        EXPECT_EQ(money.visualCurrency() - before, c.step);
    }
}

TEST_F(MoneyTest, AChangeDuringTheAnimationContinuesFromWhatIsShown) {
    Make();
    Tick(1, 0.0);
    MoneyManager::RegisterChange(100, false);
    Shown(3);
    EXPECT_EQ(label->text(), "24");
    MoneyManager::RegisterChange(-90, false);  // balance 10: 14 below what is shown
    // 14 lies in the band of single steps, so the count turns round at 24 and shows 23. The last
    // 13 steps fit into the 20 frames below.
    EXPECT_EQ(Shown(1)[0], 23);
    EXPECT_EQ(Shown(20).back(), 10);
}

TEST_F(MoneyTest, EveryChangeIsReportedWithItsAmountAndFeedsTheCoinAchievement) {
    Make();
    std::vector<int> amounts;
    engine::Subscription s = MoneyManager::OnRegisteredChange().Subscribe([&](int amount) { amounts.push_back(amount); });
    MoneyManager::RegisterChange(30, false);
    MoneyManager::RegisterChange(-30, false);  // spending all of it leaves 0
    EXPECT_EQ(amounts, (std::vector<int>{30, -30}));
    EXPECT_EQ(MoneyManager::Currency(), 0);
    EXPECT_EQ(MoneyManager::LevelCurrency(), 0) << "only level income counts toward the match";
    // The flag marks income earned in a level. Both changes above passed false and left the level
    // amount at 0.
    MoneyManager::RegisterChange(5, true);
    EXPECT_EQ(MoneyManager::LevelCurrency(), 5);
    MoneyManager::ResetLevelCurrency();
    EXPECT_EQ(MoneyManager::LevelCurrency(), 0);
}

TEST_F(MoneyTest, RewardsComeFromTheDesignersData) {
    Make();
    const BalanceData& balance = BalanceData::Instance();
    // Amounts of zero would let the sums below hold even if nothing were paid.
    EXPECT_GT(balance.coinsForRewardedVideo, 0);
    EXPECT_GT(balance.coinsForBonusChest, 0);
    const auto quests = StaticData::DailyQuests();
    ASSERT_TRUE(quests) << StaticData::Unavailable("Data/ConfigDailyQuests");
    MoneyManager::RegisterRewardForAds();
    EXPECT_EQ(MoneyManager::Currency(), balance.coinsForRewardedVideo);
    MoneyManager::RegisterRewardForBonusChest();
    EXPECT_EQ(MoneyManager::Currency(), balance.coinsForRewardedVideo + balance.coinsForBonusChest);
    const int before = MoneyManager::Currency();
    MoneyManager::RegisterRewardForDailyQuest(false);
    EXPECT_EQ(MoneyManager::Currency(), before + quests->rewardPerQuest);
    MoneyManager::RegisterRewardForDailyQuest(true);
    // Three, because the single reward before it is still included: 1 + 2.
    EXPECT_EQ(MoneyManager::Currency(), before + 3 * quests->rewardPerQuest) << "a double reward is exactly twice";
    MoneyManager::OfferRewardedAds();  // no advert can play in this scene: nothing is granted
    EXPECT_EQ(MoneyManager::Currency(), before + 3 * quests->rewardPerQuest);
}

TEST_F(MoneyTest, TheRewardSubstitutionShowsTheConfiguredAmountEachTime) {
    Make();
    Tick(1, 0.0);
    KTools::KLocalizeMe::Substitute substitute;
    // The code is the placeholder looked for in the text; the result is a token that is turned
    // into the configured amount on each Apply.
    substitute.code = "{N}";
    substitute.result = "%coins_for_reward%";
    const std::string expected = std::to_string(BalanceData::Instance().coinsForRewardedVideo);
    EXPECT_EQ(substitute.Apply(nullptr, "Watch for {N} coins"), "Watch for " + expected + " coins");
    // The amount changes (another data file): the substitution follows it.
    BalanceData::ResetForTesting();
    // With the loaded data dropped, the next access reads again. Root and file must both be in
    // place before Apply triggers that.
    engine::Resources::SetRoot(folder());
    std::filesystem::create_directories(folder() / "Data");
    std::ofstream(folder() / "Data" / "BalanceData.json") << R"({"coinsForRewardedVideo": 77, "coinsForBonusChest": 1})";
    EXPECT_EQ(substitute.Apply(nullptr, "{N}"), "77");
}

TEST_F(MoneyTest, TheBalanceSurvivesARestart) {
    Make();
    MoneyManager::RegisterChange(42, false);
    Restart(10);
    // No frame follows, so the label can only show what the start itself put there.
    Make();
    EXPECT_EQ(MoneyManager::Currency(), 42);
    EXPECT_EQ(label->text(), "42") << "no animation at start";
}

TEST_F(MoneyTest, AMalformedBalanceFileNamesTheFieldAndFallsBackToDefaults) {
    engine::Resources::SetRoot(folder());
    std::filesystem::create_directories(folder() / "Data");
    std::ofstream(folder() / "Data" / "BalanceData.json") << R"({"coinsForRewardedVideo": -5})";
    // Starts before the first access to Instance, since that access loads the file and logs the
    // rejected field. SetUp has already dropped any data loaded earlier.
    engine::LogCapture log;
    EXPECT_EQ(BalanceData::Instance().coinsForRewardedVideo, BalanceData{}.coinsForRewardedVideo);
    EXPECT_TRUE(log.Contains("coinsForRewardedVideo"));
}
