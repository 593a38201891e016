/*
 * Checks the local leaderboard and achievement profile, both directly and through the client built
 * on top of it. Many tests build a second service or client on the same file to stand for the next
 * run, so whatever the second one knows came from disk or from the persisted sign-in key. Dates
 * come from the fixture's counter and can be compared exactly. Score merging and status changes
 * are checked after a call to PollAuthState. The client hooks are static, so a test that sets one
 * clears it before the locals it captured go away.
 */
#include "services/game_service_client.h"
#include "services/game_service_ids.h"
#include "services/local_game_service.h"

#include "core/persisted_keys.h"
#include "service_test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

class GameServiceTest : public ::testing::Test {
protected:
    // Each call makes a separate service on the same default file, which is how a test restarts
    // the game. The clock lambda reads `now` when it is called, so moving `now` also moves time
    // for services that already exist. It captures the fixture, so a service must not outlive the
    // test.
    std::shared_ptr<LocalGameService> Service() {
        return std::make_shared<LocalGameService>(LocalGameService::DefaultFile(), [this] { return now; });
    }
    const std::string& Board() { return GameServiceIds::Current().leaderboard; }
    ServiceDataFolder folder;
    std::int64_t now = 1'800'000'000;
};

}  // namespace

TEST_F(GameServiceTest, TheShippedIdentifiersNameEveryAchievement) {
    const GameServiceIds& ids = GameServiceIds::Current();
    EXPECT_FALSE(ids.leaderboard.empty());
    ASSERT_EQ(ids.achievements.size(), 17u);
    // The name is printed because the loop would otherwise not tell which entry has an id of the
    // wrong length.
    for (const auto& a : ids.achievements) EXPECT_EQ(a.id.size(), 18u) << a.name;
    EXPECT_TRUE(ids.AchievementId("swine_prince"));
}

TEST_F(GameServiceTest, OfflinePointsLastTheRunAndMergeWithTheEntryAtSignIn) {
    // An earlier run left a leaderboard entry of 1000.
    {
        // The block ends this service before the client is made, leaving the file as the way for
        // the 1000 to reach the next run.
        auto earlier = Service();
        ASSERT_TRUE(earlier->Authenticate("Player"));
        earlier->ReportScore(Board(), 1000);
    }
    PersistedKeys::GPG_WasSignedIn.Set(false);  // the player signed out: no sign-in at start
    GameServiceClient client(Service());
    std::vector<std::int64_t> loaded;
    // The hook records every total it is given, so the test can check both the value and how often
    // a load happens.
    GameServiceClient::hooks().scoreLoaded = [&](std::int64_t total) { loaded.push_back(total); };
    client.Start();
    EXPECT_FALSE(client.IsSignedInNow());
    client.SetScore(client.Score() + 300);
    client.SetScore(client.Score() + 200);
    EXPECT_EQ(client.Score(), 500);

    // The 500 points earned offline are added to the stored 1000 instead of competing with it: 500
    // + 1000 = 1500. That sum becomes the client's score, is passed to the hook and is written
    // back to the board.
    client.SignIn();
    client.PollAuthState();
    EXPECT_EQ(client.Score(), 1500);
    EXPECT_EQ(loaded, (std::vector<std::int64_t>{1500}));
    EXPECT_EQ(client.service().PlayerScore(Board()), 1500);
    // A second poll with no change of state must not merge again, or the stored 1500 would be
    // added to the score once more.
    client.PollAuthState();
    EXPECT_EQ(loaded.size(), 1u) << "loaded once per sign-in";
    // Once signed in, a new score reaches the board without another poll: 1500 + 100 = 1600.
    client.SetScore(client.Score() + 100);
    EXPECT_EQ(client.service().PlayerScore(Board()), 1600);
    // The lambda holds a reference to `loaded`, a local of this test, so it must not stay in the
    // static hook.
    GameServiceClient::hooks().scoreLoaded = nullptr;

    // Scores are not kept by the client: a new run signed out starts at 0.
    PersistedKeys::GPG_WasSignedIn.Set(false);
    GameServiceClient next(Service());
    next.Start();
    EXPECT_EQ(next.Score(), 0);
}

TEST_F(GameServiceTest, SignInStateIsPersistedAndAnnounced) {
    GameServiceClient client(Service());
    // The state has three values. EXPECT_FALSE here means that no answer is stored yet, while the
    // later comparison with `false` means a stored sign-out.
    EXPECT_FALSE(client.WasSignedIn());
    std::vector<bool> announced;
    engine::Subscription s = client.OnSignedInStatus().Subscribe([&](bool v) { announced.push_back(v); });
    client.Start();  // absent: signs in
    client.PollAuthState();
    EXPECT_EQ(client.WasSignedIn(), true);
    EXPECT_TRUE(PersistedKeys::GPG_WasSignedIn.Get());
    // Signing out on the service, behind the client's back, shows that the poll picks up a change
    // the client did not make itself.
    client.service().SignOut();
    client.PollAuthState();
    EXPECT_EQ(client.WasSignedIn(), false);
    EXPECT_FALSE(client.didLoadScores) << "the next sign-in loads the score again";
    // Clearing the state removes the key instead of storing false, so the next start counts as a
    // first one and signs in. Subscribers still hear of it, as false, which is the third
    // announcement below.
    client.SetWasSignedIn(std::nullopt);
    EXPECT_FALSE(PersistedKeys::GPG_WasSignedIn.IsSet());
    EXPECT_EQ(announced, (std::vector<bool>{true, false, false}));
}

TEST_F(GameServiceTest, ViewsOpenOnlyWhenSignedIn) {
    int views = 0;
    GameServiceClient::hooks().showAchievementsView = [&] { ++views; };
    // A profile that cannot be kept: the data folder's place is taken by a file.
    GameServiceClient broken(std::make_shared<LocalGameService>(folder.path() / "file" / "game_service.json"));
    // A regular file now stands where the profile's parent folder would have to be, so
    // game_service.json cannot be created below it. It is put there before the sign-in that
    // ShowAchievementUI triggers.
    WriteText(folder.path() / "file", "x");
    {
        engine::LogCapture log;
        broken.ShowAchievementUI();
    }
    EXPECT_EQ(views, 0);
    GameServiceClient client(Service());
    client.ShowAchievementUI();  // signed out: signs in first, then opens
    EXPECT_EQ(views, 1);
    GameServiceClient::hooks().showAchievementsView = nullptr;
}

TEST_F(GameServiceTest, AchievementsAreUnlockedOnceWithTheirDateAndAnsweredAfterSignIn) {
    GameServiceClient client(Service());
    std::vector<SocialAchievement> answer;
    int answers = 0;
    // With no sign-in state stored, the request is held until Start signs in, and is then answered
    // once without a poll.
    client.LoadAchievementProgress([&](const std::vector<SocialAchievement>& list) {
        answer = list;
        ++answers;
    });
    EXPECT_EQ(answers, 0) << "asked before the start-up sign-in";
    client.Start();
    EXPECT_EQ(answers, 1);
    client.UnlockAchievement("A");
    // A day passes between the two unlocks, so a second unlock that overwrote the date would show
    // up as `now` instead of `now - kDay`.
    now += kDay;
    client.UnlockAchievement("A");
    // Progress of 40 does not complete "B", and the reloaded list is expected to hold "A" alone.
    client.SetAchievementProgress("B", 40);
    GameServiceClient reloaded(Service());
    reloaded.Start();
    reloaded.LoadAchievementProgress([&](const std::vector<SocialAchievement>& l) { answer = l; });
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].id, "A");
    EXPECT_TRUE(answer[0].completed);
    EXPECT_EQ(answer[0].unlockedAt, now - kDay) << "the first unlock's date";

    // A player who signed out is not asked.
    PersistedKeys::GPG_WasSignedIn.Set(false);
    GameServiceClient signedOut(Service());
    answers = 0;
    // Unlike the request made before the first sign-in, this one is dropped, not held: the later
    // SignIn does not answer it.
    signedOut.LoadAchievementProgress([&](const auto&) { ++answers; });
    signedOut.SignIn();
    EXPECT_EQ(answers, 0);
}

TEST_F(GameServiceTest, TheLeaderboardKeepsTheBestScoresInOrderAcrossRuns) {
    {
        auto service = Service();
        ASSERT_TRUE(service->Authenticate("Player"));
        // Of these 13 scores the repeated 1200 takes one place, which leaves 12 different values
        // for 10 places, so 20 and 0 fall off the end. The order is mixed so that sorting is
        // tested too.
        const std::vector<std::int64_t> scores = {300, 1200, 50, 1200, 0, 700, 20, 30, 40, 60, 70, 80, 90};
        for (std::int64_t s : scores) {
            service->ReportScore("board", s);
            // A minute between reports gives each its own date. The first 1200 is the second
            // report, at +60, and its repeat comes at +180, so the date check below tells them
            // apart.
            now += 60;
        }
    }
    auto service = Service();
    ASSERT_TRUE(service->Authenticate("Player"));
    const auto entries = service->Entries("board");
    ASSERT_EQ(entries.size(), LocalGameService::MAX_ENTRIES);
    std::vector<std::int64_t> kept;
    for (const auto& e : entries) kept.push_back(e.score);
    EXPECT_EQ(kept, (std::vector<std::int64_t>{1200, 700, 300, 90, 80, 70, 60, 50, 40, 30}));
    EXPECT_EQ(entries[0].date, 1'800'000'000 + 60) << "the date it was first reached";
    EXPECT_EQ(service->PlayerScore("board"), 1200);
}

TEST_F(GameServiceTest, ACorruptProfileIsSetAsideAndAFreshOneStarts) {
    // The three texts fail at different depths: a wrong type at the top level, text that is not
    // JSON, and a wrong type inside a single entry.
    for (const std::string& bad : {std::string("{\"leaderboards\": 3}"), std::string("nope"),
                                   std::string(R"({"leaderboards":{"b":[{"score":"many","date":1}]}})")}) {
        WriteText(LocalGameService::DefaultFile(), bad);
        engine::LogCapture log;
        auto service = Service();
        EXPECT_TRUE(service->Authenticate("Player")) << bad;
        EXPECT_TRUE(log.Contains("game_service.json")) << bad;
        EXPECT_TRUE(service->Entries("b").empty());
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().find("game_service.json.corrupt-") == 0) {
                // Counts the copy if its content is exactly the bad text, so a truncated or
                // rewritten copy fails. Removing it lets the next round count from zero.
                kept += ReadText(entry.path()) == bad;
                fs::remove(entry.path());
            }
        EXPECT_EQ(kept, 1) << bad;
    }
}

TEST_F(GameServiceTest, AFailedWriteKeepsTheEarlierProfileAndPlayGoesOn) {
    auto service = Service();
    ASSERT_TRUE(service->Authenticate("Player"));
    service->ReportScore("board", 100);
    // Taken after the 100 has been saved and before writes start to fail, so it is the last good
    // state of the file.
    const std::string before = ReadText(LocalGameService::DefaultFile());
    engine::Files::SimulateWriteFailure(true);
    engine::LogCapture log;
    service->ReportScore("board", 200);
    service->ReportScore("board", 300);
    // Two reports fail to save but one line is logged, so a full disk does not flood the log. The
    // score in memory still moves on to 300.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(service->PlayerScore("board"), 300);
    EXPECT_EQ(ReadText(LocalGameService::DefaultFile()), before);
}
