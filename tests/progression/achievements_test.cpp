/*
 * Runs AchievementManager with its stored file, the persisted keys and a local game service. A
 * test prepares stored state first and then calls Make, because start-up is when the manager reads
 * its file, fills level and balance progress if there is no usable file, and takes over
 * completions from the service. Later progress comes in through static functions, and completions
 * go out to the service.
 */
#include "progression/achievement_manager.h"

#include "core/data_saver.h"
#include "core/game_constants.h"
#include "core/persisted_keys.h"
#include "progression/achievement_data.h"
#include "services/game_service_ids.h"
#include "services/local_game_service.h"
#include "services/social_controller.h"
#include "progression/money_manager.h"
#include "progression_fixture.h"

#include <fstream>
#include <set>
#include <string>

namespace {

class AchievementsTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // Progress is reached through static functions, so it is cleared here to keep one test's
        // values out of the next.
        AchievementManager::ResetProgress();
    }
    AchievementManager& Make() {
        // The local game service the completions are handed to, as in the game scene.
        scene->CreateGameObject("Social").AddComponent<SocialController>();
        // The social controller already exists at this point, and both have started before the
        // manager is returned, so a completion always has a receiver.
        AchievementManager& manager = scene->CreateGameObject("Managers").AddComponent<AchievementManager>();
        Tick(2, 0.0);  // Start, and the service's start-up sign-in
        return manager;
    }
    static std::optional<std::string> IdOf(AchievementsName name) {
        return GameServiceIds::Current().AchievementId(std::string(AchievementNameText(name)));
    }
    std::filesystem::path File() const { return folder() / "data" / "achieveData.json"; }
    static bool Unlocked(AchievementsName name) {
        LocalGameService service;  // the profile as stored in the data folder
        service.Authenticate("Player");
        // An achievement without an identifier gives an empty optional, which equals no entry, and
        // so counts as locked.
        for (const SocialAchievement& entry : service.Achievements())
            if (IdOf(name) == entry.id) return entry.completed;
        return false;
    }
};

}  // namespace

TEST(AchievementDataTest, EveryMemberHasATargetAndDistinctIdentifiers) {
    std::set<std::string_view> ids, names;
    // The loop relies on the enum running from 0 without gaps.
    for (int i = 0; i < kAchievementCount; ++i) {
        const auto name = static_cast<AchievementsName>(i);
        const AchievementData* data = AchievementDataOf(name);
        ASSERT_TRUE(data) << i;
        // A target of 0 would be reached without any progress.
        EXPECT_GE(data->needProgress, 1);
        EXPECT_EQ(data->GetId().size(), 18u);
        // Inserting reports false for a value already present, which is how a duplicate shows.
        EXPECT_TRUE(ids.insert(data->GetId()).second);
        EXPECT_TRUE(names.insert(AchievementNameText(name)).second);
    }
    EXPECT_EQ(AchievementDataOf(AchievementsName::ogre)->needProgress, 50);
    EXPECT_EQ(AchievementDataOf(AchievementsName::anniversary)->_iOsId, "murlo_anniversary");
    // A value outside the enum gives an empty result. Should the enum grow to include 17, this
    // check needs a higher number.
    EXPECT_FALSE(AchievementDataOf(static_cast<AchievementsName>(17)));
}

TEST_F(AchievementsTest, ATargetReachedUnlocksOnceAndThenTakesNothing) {
    AchievementManager& manager = Make();
    // Setting replaces the progress, while updating, used further down, adds to it: three times
    // 300 is 900, and the fourth passes the target of 1000.
    AchievementManager::SetAchievementProgress(AchievementsName::scrooge_mcpig, 999);
    EXPECT_FALSE(manager.IsCompleted(AchievementsName::scrooge_mcpig));
    EXPECT_FALSE(Unlocked(AchievementsName::scrooge_mcpig));
    AchievementManager::SetAchievementProgress(AchievementsName::scrooge_mcpig, 1000);
    EXPECT_TRUE(manager.IsCompleted(AchievementsName::scrooge_mcpig));
    EXPECT_TRUE(Unlocked(AchievementsName::scrooge_mcpig)) << "handed over to the game service";
    AchievementManager::SetAchievementProgress(AchievementsName::scrooge_mcpig, 5);
    EXPECT_EQ(AchievementManager::Progress(AchievementsName::scrooge_mcpig), 1000) << "complete takes nothing";

    for (int i = 0; i < 3; ++i) AchievementManager::UpdateAchievementProgress(AchievementsName::swine_prince, 300);
    EXPECT_FALSE(manager.IsCompleted(AchievementsName::swine_prince));
    AchievementManager::UpdateAchievementProgress(AchievementsName::swine_prince, 300);
    EXPECT_TRUE(manager.IsCompleted(AchievementsName::swine_prince)) << "1200 >= 1000";
}

TEST_F(AchievementsTest, AFirstStartFillsTheLevelAndTheBalance) {
    // Both keys must be set before Make, since the first fill happens during start-up.
    PersistedKeys::coin.Set(1500);
    PersistedKeys::Current_Level_Index.Set(9);
    AchievementManager& manager = Make();
    EXPECT_TRUE(manager.IsCompleted(AchievementsName::scrooge_mcpig));
    EXPECT_TRUE(manager.IsCompleted(AchievementsName::anniversary));
    EXPECT_EQ(manager.Achievements().size(), static_cast<std::size_t>(kAchievementCount));
}

TEST_F(AchievementsTest, ProgressSurvivesARestartAndStoredDataSkipsTheFirstFill) {
    Make();
    AchievementManager::UpdateAchievementProgress(AchievementsName::ogre, 7);
    Restart(10);
    PersistedKeys::coin.Set(1500);
    AchievementManager& again = Make();
    EXPECT_EQ(AchievementManager::Progress(AchievementsName::ogre), 7);
    EXPECT_FALSE(again.IsCompleted(AchievementsName::scrooge_mcpig)) << "waits for the next coin change";
    // A change of one coin is enough because the progress is taken from the whole balance, not
    // from the amount added.
    MoneyManager::RegisterChange(1, false);
    EXPECT_TRUE(again.IsCompleted(AchievementsName::scrooge_mcpig));
}

TEST_F(AchievementsTest, TheGameServiceFlagsAreTakenOverAtStart) {
    Make();
    Restart(0);
    {  // completed on the service (another device, say) but not here
        // The block ends this service before Make creates another, which then reads the completion
        // from the stored profile.
        LocalGameService service;
        ASSERT_TRUE(service.Authenticate("Player"));
        ASSERT_TRUE(service.ReportProgress(*IdOf(AchievementsName::survivor), 100.0));
    }
    AchievementManager& again = Make();
    EXPECT_TRUE(again.IsCompleted(AchievementsName::survivor));
    EXPECT_FALSE(again.IsCompleted(AchievementsName::mutant));
}

TEST_F(AchievementsTest, ABadFileIsSetAsideAndTheTableStartsAfresh) {
    // In order: text cut off midway, a string for a number, negative progress, a name outside the
    // enum and the same name twice. One bad entry is enough to reject the whole file.
    const char* bad[] = {
        R"({"info": [{"achieveName": 2, "currProgress": 4, "isCompl)",
        R"({"info": [{"achieveName": 2, "currProgress": "four", "isCompleted": false}]})",
        R"({"info": [{"achieveName": 2, "currProgress": -4, "isCompleted": false}]})",
        R"({"info": [{"achieveName": 99, "currProgress": 0, "isCompleted": false}]})",
        R"({"info": [{"achieveName": 2, "currProgress": 1}, {"achieveName": 2, "currProgress": 3}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::filesystem::remove_all(folder() / "data");
        // The keys are wiped before the coins and the skin are set; the other way round both would
        // be lost.
        engine::Prefs::DeleteAll();
        PersistedKeys::coin.Set(345);
        PersistedKeys::Unlock_Item_(5).Set(true);
        std::filesystem::create_directories(folder() / "data");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Make reads it.
        std::ofstream(File()) << text;
        // A new scene for each text drops the managers of the previous round.
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
        engine::LogCapture log;
        Make();
        EXPECT_TRUE(log.Contains("achieveData.json")) << "the error names the file";
        int aside = 0;
        // Only the start of the name is compared, so the copy may carry a further suffix. Exactly
        // one copy is expected, as the folder was emptied above.
        for (const auto& entry : std::filesystem::directory_iterator(folder() / "data"))
            aside += entry.path().filename().string().rfind("achieveData.json.corrupt", 0) == 0;
        EXPECT_EQ(aside, 1);
        EXPECT_EQ(AchievementManager::Progress(AchievementsName::ogre), 0);
        EXPECT_EQ(AchievementManager::Progress(AchievementsName::scrooge_mcpig), 345) << "first fill from the balance";
        EXPECT_EQ(MoneyManager::Currency(), 345);
        EXPECT_TRUE(PersistedKeys::Unlock_Item_(5).Get()) << "unlocked skins are not in that file and not lost";
    }
}
