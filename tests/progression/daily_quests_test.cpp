/*
 * Checks daily quests at three levels: one quest, the generator that draws a set, and the manager
 * that runs the set in a scene. The plain tests drive a quest or a generator directly with configs
 * built by hand. The fixture tests start a manager through Make, feed it through the static
 * HandleQuestEvent and read back its set, its timer and the saved file. Scene, prefs, data folder
 * and test clock are shared state, so tests that loop over cases renew what they depend on before
 * each Make. Restart followed by another Make plays closing and reopening the game.
 */
#include "progression/daily_quest_manager.h"

#include "config/config_daily_quests.h"
#include "core/data_saver.h"
#include "core/game_constants.h"
#include "core/persisted_keys.h"
#include "progression/daily_quest.h"
#include "progression/daily_quest_generator.h"
#include "progression/money_manager.h"
#include "progression_fixture.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

namespace {

// Gives each kind the range 2 to 5, so targets are 2, 3 or 4 and a single step of progress
// completes none of them. The count only sets maxQuestCount; the number of templates does not
// depend on it.
ConfigDailyQuests Templates(std::int32_t count) {
    ConfigDailyQuests config;
    config.maxQuestCount = count;
    for (int i = 0; i < kDailyQuestTypeCount; ++i) config.questTemplates.push_back({static_cast<DailyQuestType>(i), 2, 5});
    return config;
}

class DailyQuestsTest : public ProgressionTest {
protected:
    DailyQuestManager& Make() {
        // Adding the component is not enough: the set is drawn or loaded in Start, which needs a
        // frame. That frame lasts zero seconds, so the timer can be compared exactly afterwards.
        DailyQuestManager& manager = scene->CreateGameObject("Managers").AddComponent<DailyQuestManager>();
        Tick(1, 0.0);  // Start
        return manager;
    }
    std::shared_ptr<ConfigDailyQuests> config() { return StaticData::DailyQuests(); }
    std::filesystem::path GameData() const { return folder() / "data" / "gameData.json"; }
    void WriteGameData(const std::string& text) {
        std::filesystem::create_directories(folder() / "data");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a manager looks for it.
        std::ofstream(GameData()) << text;
    }
    // Repeated kinds collapse in the set, so a size equal to that of the quest list proves that no
    // kind occurs twice.
    static std::set<DailyQuestType> Kinds(const DailyQuestManager& m) {
        std::set<DailyQuestType> kinds;
        for (const DailyQuest& q : m.DailyQuests()) kinds.insert(q.QuestType());
        return kinds;
    }
    /// Completes the quest of that kind.
    static void Complete(const DailyQuest& quest) {
        // The whole target in one event is enough from any earlier progress, because the surplus
        // is cut off at the target.
        DailyQuestManager::HandleQuestEvent(quest.QuestType(), quest.NeedProgress(), false);
    }
};

}  // namespace

TEST(DailyQuestTest, ProgressStopsAtTheTargetAndThenIgnoresEvents) {
    DailyQuest quest(DailyQuestType::EatCharacter, 5);
    quest.SetProgress(3);
    EXPECT_FALSE(quest.IsComplete());
    quest.SetProgress(10);
    EXPECT_EQ(quest.CurrProgress(), 5);
    EXPECT_TRUE(quest.IsComplete());
    quest.SetProgress(-4);
    EXPECT_EQ(quest.CurrProgress(), 5) << "a complete quest takes nothing more";
    DailyQuest other(DailyQuestType::TakeScores, 100);
    // An open quest does accept a negative amount, but its progress stops at zero: -20 on a fresh
    // quest leaves 0.
    other.SetProgress(-20);
    EXPECT_EQ(other.CurrProgress(), 0);
    other.SetProgress(2147483647);
    EXPECT_EQ(other.CurrProgress(), 100) << "no overflow past the target";
}

TEST(DailyQuestGeneratorTest, TargetsComeFromTheRangeWithoutItsUpperValue) {
    struct Case {
        int min, max;
        std::set<int> expected;
    };
    // The upper value is left out, so 3..6 gives 3, 4 and 5. An empty range such as 4..4 is still
    // valid and gives its lower value.
    for (const Case& c : {Case{3, 6, {3, 4, 5}}, Case{4, 4, {4}}, Case{1, 2, {1}}}) {
        ConfigDailyQuests config;
        config.questTemplates.push_back({DailyQuestType::WinClassicMode, c.min, c.max});
        DailyQuestGenerator generator;
        std::set<int> seen;
        // Targets are random, so one draw proves little. With at most three possible values, 300
        // draws make it practically certain that each of them turns up, and a value outside the
        // range would make the sets differ.
        for (int i = 0; i < 300; ++i) {
            std::vector<DailyQuest> quests;
            // The drawn kind does not matter here: a kind without its own template falls back on
            // the only one present, so the target comes from the tested range in any case.
            generator.Generate(1, {}, config, quests);
            ASSERT_EQ(quests.size(), 1u);
            seen.insert(quests[0].NeedProgress());
        }
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
}

TEST(DailyQuestGeneratorTest, NeverDrawsAKindTwiceNorOneAlreadyInTheSet) {
    const ConfigDailyQuests config = Templates(10);
    for (int round = 0; round < 200; ++round) {
        DailyQuestGenerator generator;
        const std::vector<DailyQuestType> present{DailyQuestType::EatPlayer, DailyQuestType::TakeScores};
        std::vector<DailyQuest> quests;
        // Ten kinds less the two present leave exactly eight, so this request has to use up every
        // remaining kind. A repeat or a present kind could only appear in place of a missing one.
        generator.Generate(8, present, config, quests);
        ASSERT_EQ(quests.size(), 8u);
        std::set<DailyQuestType> kinds;
        for (const DailyQuest& q : quests) {
            EXPECT_TRUE(kinds.insert(q.QuestType()).second) << "kind drawn twice";
            EXPECT_EQ(std::count(present.begin(), present.end(), q.QuestType()), 0);
        }
        // Asking for more than is left gives what is left, no repeats.
        std::vector<DailyQuest> more;
        // The same generator yields eight again, not zero: kinds are excluded by the list passed
        // in, not by what an earlier call has drawn.
        generator.Generate(20, present, config, more);
        EXPECT_EQ(more.size(), 8u);
    }
}

TEST(DailyQuestGeneratorTest, AKindWithoutTemplateKeepsItsKind) {
    ConfigDailyQuests config;
    // A range of 7..7 fixes the target, so a 7 on each of the ten quests shows that they all used
    // this one template while keeping their own kinds.
    config.questTemplates.push_back({DailyQuestType::EatCharacter, 7, 7});
    DailyQuestGenerator generator;
    std::vector<DailyQuest> quests;
    generator.Generate(10, {}, config, quests);
    ASSERT_EQ(quests.size(), 10u);
    std::set<DailyQuestType> kinds;
    for (const DailyQuest& q : quests) {
        kinds.insert(q.QuestType());
        EXPECT_EQ(q.NeedProgress(), 7);
    }
    EXPECT_EQ(kinds.size(), 10u);
}

TEST(DailyQuestGeneratorTest, TheSkinQuestGoesOnceEverySkinIsOwned) {
    const ConfigDailyQuests config = Templates(10);
    DailyQuestGenerator generator;
    // The flag says whether every skin is owned. Starting with false fills the pool with all ten
    // kinds, so the second call has to take UnlockSkin out of a pool that already held it.
    generator.Update(false);
    EXPECT_EQ(generator.currentQuestIds().size(), 10u);
    generator.Update(true);
    std::vector<DailyQuest> quests;
    generator.Generate(10, {}, config, quests);
    // Ten were asked for, but one kind is gone: the result is shorter and is not padded with a
    // repeat.
    EXPECT_EQ(quests.size(), 9u);
    for (const DailyQuest& q : quests) EXPECT_NE(q.QuestType(), DailyQuestType::UnlockSkin);
}

TEST_F(DailyQuestsTest, TheDesignersTemplatesCoverEveryKind) {
    const auto c = config();
    ASSERT_TRUE(c) << StaticData::Unavailable("Data/ConfigDailyQuests");
    for (int i = 0; i < kDailyQuestTypeCount; ++i) EXPECT_TRUE(c->TemplateOf(static_cast<DailyQuestType>(i))) << i;
    EXPECT_GE(c->maxQuestCount, 1);
    // One below the number of kinds, because UnlockSkin drops out once all skins are owned. A
    // larger count could then no longer be filled without repeats.
    EXPECT_LE(c->maxQuestCount, kDailyQuestTypeCount - 1);
}

TEST_F(DailyQuestsTest, FirstStartDrawsAndSavesTheSetAndStartsAPeriodWithoutRefresh) {
    DailyQuestManager& manager = Make();
    ASSERT_EQ(static_cast<int>(manager.DailyQuests().size()), config()->maxQuestCount);
    EXPECT_EQ(Kinds(manager).size(), manager.DailyQuests().size());
    // No event has been sent yet, so the file can only come from the start itself: a drawn set is
    // saved at once.
    EXPECT_TRUE(std::filesystem::exists(GameData()));
    EXPECT_EQ(manager.TimerSec(), config()->questCooldown);
    EXPECT_EQ(RealClock::Parse(manager.DateTimeString()), RealClock::Now());
}

TEST_F(DailyQuestsTest, EventsAdvanceTheOpenQuestOfTheirKindOnly) {
    DailyQuestManager& manager = Make();
    const DailyQuest first = manager.DailyQuests()[0];
    DailyQuestManager::HandleQuestEvent(first.QuestType(), 1, false);
    EXPECT_EQ(manager.DailyQuests()[0].CurrProgress(), 1);
    // The quest already stands at 1, so this event overshoots and also covers the cut at the
    // target.
    Complete(manager.DailyQuests()[0]);
    EXPECT_TRUE(manager.DailyQuests()[0].IsComplete());
    // Exactly one: the events for this kind have completed no other quest of the set.
    EXPECT_EQ(manager.CompleteNonClaimedQuestCount(), 1);
}

TEST_F(DailyQuestsTest, AClaimPaysOnceAndOnlyForACompleteQuest) {
    DailyQuestManager& manager = Make();
    const std::int32_t reward = config()->rewardPerQuest;
    const DailyQuestType kind = manager.DailyQuests()[0].QuestType();
    // A claim that comes too early pays nothing and must not mark the quest as claimed, or the
    // valid claim below would fail.
    manager.ClaimReward(kind, false);
    EXPECT_EQ(MoneyManager::Currency(), 0) << "not complete yet";
    Complete(manager.DailyQuests()[0]);
    manager.ClaimReward(kind, true);
    EXPECT_EQ(MoneyManager::Currency(), 2 * reward);
    manager.ClaimReward(kind, true);
    EXPECT_EQ(MoneyManager::Currency(), 2 * reward) << "claimed once";
    // Picks a kind that differs from the claimed one. Whether it is absent from the set or still
    // open, it must pay nothing.
    manager.ClaimReward(DailyQuestType::UnlockSkin == kind ? DailyQuestType::EatPlayer : DailyQuestType::UnlockSkin, false);
    EXPECT_EQ(MoneyManager::Currency(), 2 * reward);
    EXPECT_TRUE(manager.DailyQuests()[0].IsRewardClaimed());
}

TEST_F(DailyQuestsTest, ARefreshKeepsUnclaimedCompleteQuestsAndDrawsNoKindTwice) {
    DailyQuestManager& manager = Make();
    const int count = config()->maxQuestCount;
    ASSERT_GE(count, 2);
    for (int round = 0; round < 30; ++round) {
        // A copy, since UpdateQuests replaces the list. Kept quests move to the front and new ones
        // follow, so with at least two quests the last one is never the quest kept in the round
        // before.
        const DailyQuest kept = manager.DailyQuests().back();  // a fresh, open one
        Complete(kept);
        manager.UpdateQuests();
        ASSERT_EQ(static_cast<int>(manager.DailyQuests().size()), count);
        EXPECT_EQ(Kinds(manager).size(), manager.DailyQuests().size()) << "a kind twice in the set";
        EXPECT_EQ(manager.DailyQuests()[0].QuestType(), kept.QuestType()) << "the complete quest waits to be claimed";
        EXPECT_TRUE(manager.DailyQuests()[0].IsComplete());
        EXPECT_EQ(manager.DailyQuestIds().size(), manager.DailyQuests().size());
        // The claim releases the quest, so the next refresh drops it. The next round expects its
        // own completed quest at index 0, which fails if this one still sits there.
        manager.ClaimReward(kept.QuestType(), false);
    }
}

TEST_F(DailyQuestsTest, TheSetAndItsProgressSurviveARestart) {
    DailyQuestManager& manager = Make();
    const DailyQuestType kind = manager.DailyQuests()[1].QuestType();
    // Progress on the second quest makes the saved entries differ, so lost progress or a changed
    // order shows up below.
    DailyQuestManager::HandleQuestEvent(kind, 1, false);
    std::vector<DailyQuestInfo> before;
    for (const DailyQuest& q : manager.DailyQuests()) before.push_back(q.Info());
    // The minute must stay shorter than questCooldown; otherwise the start would refresh the set
    // and there would be nothing to compare.
    Restart(60);
    DailyQuestManager& again = Make();
    ASSERT_EQ(again.DailyQuests().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(again.DailyQuests()[i].QuestType(), before[i].questType);
        EXPECT_EQ(again.DailyQuests()[i].CurrProgress(), before[i].currCount);
        EXPECT_EQ(again.DailyQuests()[i].NeedProgress(), before[i].needCount);
    }
}

// What a start after the game was closed does with the period, by how long it was closed
// (negative: the clock was set back meanwhile).
TEST_F(DailyQuestsTest, ThePeriodCatchesUpAfterARestart) {
    struct Case {
        // Both in seconds. While the period lasts, the rest is leftAtQuit less closed: 500 - 200 =
        // 300. At zero or below, the set is refreshed and a full period begins.
        std::int64_t leftAtQuit, closed;
        bool refreshed;
        std::int64_t leftAfter;
    };
    const std::int64_t period = config()->questCooldown;
    const Case cases[] = {
        {500, 200, false, 300},
        {500, 500, true, period},
        {500, 10 * period, true, period},  // one refresh however many periods passed
        {500, -3 * period, false, 500},    // a clock set back refreshes nothing early
        {500, 0, false, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftAtQuit << " s left, closed " << c.closed << " s");
        // Each case starts from nothing. The clock has to go back as well, because Restart moved
        // it in the case before, by as much as ten periods.
        std::filesystem::remove_all(folder() / "data");
        engine::Prefs::DeleteAll();
        RealClock::SetForTesting(kStart);
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
        DailyQuestManager& manager = Make();
        // Set after Make, because a first start begins its own full period. No frame runs before
        // Restart, so the next start finds these values.
        PersistedKeys::Daily_Quest_Timer_Value.Set(static_cast<int>(c.leftAtQuit));
        PersistedKeys::Daily_Quest_Timer_DateTime.Set(RealClock::NowText());
        std::vector<DailyQuestType> kinds = manager.DailyQuestIds();
        // Each open quest has a little progress: a refresh replaces them, so they show whether it ran.
        for (const DailyQuest& q : manager.DailyQuests()) DailyQuestManager::HandleQuestEvent(q.QuestType(), 1, false);
        Restart(c.closed);
        DailyQuestManager& again = Make();
        EXPECT_EQ(again.TimerSec(), c.leftAfter);
        EXPECT_GE(again.TimerSec(), 0);
        bool anyProgress = false;
        // A quest of target 1 was completed by that progress and rightly waits to be claimed.
        for (const DailyQuest& q : again.DailyQuests()) anyProgress |= q.CurrProgress() > 0 && !q.IsComplete();
        // Drawn quests start at zero, so open progress means the old set is still there. The cases
        // without a refresh need at least one quest with a target above 1.
        EXPECT_EQ(!anyProgress, c.refreshed);
        EXPECT_EQ(static_cast<int>(again.DailyQuests().size()), config()->maxQuestCount);
    }
}

TEST_F(DailyQuestsTest, ThePeriodRunsOutInRealTimeAndRefreshes) {
    Make();
    // Quit with three seconds left, start again at once, and let the frames run it down.
    PersistedKeys::Daily_Quest_Timer_Value.Set(3);
    PersistedKeys::Daily_Quest_Timer_DateTime.Set(RealClock::NowText());
    Restart(0);
    DailyQuestManager& manager = Make();
    EXPECT_EQ(manager.TimerSec(), 3);
    int refreshes = 0;
    engine::Subscription s = manager.OnNeedQuestUpdate.Subscribe([&] { ++refreshes; });
    for (const DailyQuest& q : manager.DailyQuests())
        if (q.NeedProgress() > 1) DailyQuestManager::HandleQuestEvent(q.QuestType(), 1, false);
    // Two of the three seconds pass, leaving 1; the next 1.5 seconds then cross zero by half a
    // second, and exactly one refresh may follow.
    Seconds(2);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(manager.TimerSec(), 1);
    Seconds(1.5);
    EXPECT_EQ(refreshes, 1);
    // The new period has already been running for a moment, hence the two seconds of tolerance.
    EXPECT_GE(manager.TimerSec(), config()->questCooldown - 2) << "a new period";
    for (const DailyQuest& q : manager.DailyQuests()) {
        if (!q.IsComplete()) {
            EXPECT_EQ(q.CurrProgress(), 0) << "refreshed";
        }
    }
    // The rewarded refresh starts a full period at once.
    Seconds(3);
    // Some of the new period has run off by now, so a full cooldown afterwards proves that the
    // timer was restarted and not just left alone.
    manager.ForceUpdate();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(manager.TimerSec(), config()->questCooldown);
}

TEST_F(DailyQuestsTest, TheCountdownReadsAsHoursMinutesSeconds) {
    // 3725 = 1 * 3600 + 2 * 60 + 5. Hours are padded to two digits but not wrapped into days, so a
    // hundred hours take three digits.
    EXPECT_EQ(DailyQuestManager::TimerText(3725), "01:02:05");
    EXPECT_EQ(DailyQuestManager::TimerText(100 * 3600), "100:00:00");
    EXPECT_EQ(DailyQuestManager::TimerText(0), "00:00:00");
}

TEST_F(DailyQuestsTest, ABadGameDataFileIsSetAsideAndAFreshSetDrawn) {
    // Covers, in order: cut-off JSON, a kind given as text, negative progress, an unknown kind
    // number, a target of zero, a complete flag at 2 of 5, the same kind twice, and an array at
    // the top level. Most of them parse as JSON and fail only on their values.
    const char* bad[] = {
        R"({"info": [{"questType": 3, "currCount": 1, "needCount": 5, "isCompleted": fal)",  // truncated
        R"({"info": [{"questType": "three", "currCount": 1, "needCount": 5}]})",
        R"({"info": [{"questType": 3, "currCount": -4, "needCount": 5, "isCompleted": false}]})",
        R"({"info": [{"questType": 42, "currCount": 0, "needCount": 5, "isCompleted": false}]})",
        R"({"info": [{"questType": 3, "currCount": 0, "needCount": 0, "isCompleted": false}]})",
        R"({"info": [{"questType": 3, "currCount": 2, "needCount": 5, "isCompleted": true}]})",
        R"({"info": [{"questType": 3, "currCount": 1, "needCount": 5}, {"questType": 3, "currCount": 0, "needCount": 5}]})",
        R"([1, 2, 3])",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::filesystem::remove_all(folder() / "data");
        engine::Prefs::DeleteAll();
        PersistedKeys::coin.Set(345);
        WriteGameData(text);
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
        // Has to exist before Make, because the file is read and the error logged during the
        // start.
        engine::LogCapture log;
        DailyQuestManager& manager = Make();
        EXPECT_TRUE(log.Contains("gameData.json")) << "the error names the file";
        int asideCount = 0;
        // rfind with position 0 tests for a prefix, so whatever follows "corrupt" in the name is
        // left open.
        for (const auto& entry : std::filesystem::directory_iterator(folder() / "data"))
            if (entry.path().filename().string().rfind("gameData.json.corrupt", 0) == 0) {
                ++asideCount;
                std::ifstream in(entry.path());
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "kept as it was";
            }
        // One bad file gives one copy; the data folder was removed at the top of the loop, so
        // earlier cases do not count.
        EXPECT_EQ(asideCount, 1);
        EXPECT_EQ(static_cast<int>(manager.DailyQuests().size()), config()->maxQuestCount);
        EXPECT_EQ(MoneyManager::Currency(), 345) << "the coins are not in that file and not lost";
    }
}
