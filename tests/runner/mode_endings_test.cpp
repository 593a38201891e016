// Each mode ends by the game's own rule, seen from outside as a player would: the headless game
// plays a whole match through the real screens and reports how it ended.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The same name gives the same path on each run, so the tests below clear the folder first;
// otherwise progress saved by an earlier run would change the starting state.
std::string Folder(const std::string& name) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("modes_" + name);
    return folder.string();
}

// Runs one match in a child process and parses what it prints to stdout; stderr is dropped so log
// text cannot mix with the JSON. A non-zero exit records a failure but does not stop the test.
// Parsing has exceptions turned off, so empty or broken output comes back as a discarded value,
// which the callers' is_object checks catch before they read fields.
nlohmann::json Play(const std::string& arguments, const std::string& dataFolder) {
    const std::string command = std::string(GOBBLEHOG_EXE) + " --headless --match --seed 1 --data-dir " + dataFolder +
                                " " + arguments + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    return nlohmann::json::parse(output, nullptr, false);
}

}  // namespace

TEST(ModeEndingTest, ATimedMatchEndsByItsClockOnTheRanking) {
    const std::string folder = Folder("time");
    std::filesystem::remove_all(folder);
    const nlohmann::json r = Play("--mode time --seconds 300", folder);
    ASSERT_TRUE(r.is_object());
    EXPECT_TRUE(r["outcome"] == "won" || r["outcome"] == "lost") << r["outcome"];
    EXPECT_EQ(r["windows"].back(), "EndTimeMode");
    EXPECT_NEAR(r["seconds"].get<double>(), 90.0, 5.0) << "the scene's 90 s, not the runner's limit";
    EXPECT_GE(r["result"]["rank"].get<int>(), 1);
    // A win is the first place; a loss may still rank first with the clone's mass added.
    if (r["outcome"] == "won") {
        EXPECT_EQ(r["result"]["rank"], 1);
    }
}

TEST(ModeEndingTest, ABattleRoyaleEndsWithTheLastPigOrThePlayerEaten) {
    const std::string folder = Folder("royale");
    std::filesystem::remove_all(folder);
    const nlohmann::json r = Play("--mode battleroyale --seconds 600", folder);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["windows"].back(), "EndBattleRoyale");
    if (r["outcome"] == "won") {
        EXPECT_EQ(r["bots"]["alive"], 0) << "won only when no bot is left";
        EXPECT_EQ(r["result"]["rank"], 1);
        // The reward counts the player as well as the bots: with 9 bots in the match, a win must
        // report 10.
        EXPECT_EQ(r["result"]["earnedReward"].get<int>(), r["bots"]["count"].get<int>() + 1);
    } else {
        // The only other accepted ending is being eaten, so a match that is cut short with any
        // other outcome fails here.
        EXPECT_EQ(r["outcome"], "eaten");
        EXPECT_FALSE(r["playerEatenBy"].get<std::string>().empty());
    }
}

TEST(ModeEndingTest, TheCampaignResumesAtTheCheckpointAfterARestart) {
    const std::string kept = Folder("checkpoint");
    const std::string notKept = Folder("no_checkpoint");
    std::filesystem::remove_all(kept);
    std::filesystem::remove_all(notKept);
    const nlohmann::json won = Play("--mode classic --seconds 600 --checkpoint", kept);
    ASSERT_TRUE(won.is_object());
    ASSERT_EQ(won["outcome"], "won");
    EXPECT_EQ(won["level"], 0);
    EXPECT_EQ(won["checkpointSaved"], 1);
    // The folder is deliberately not cleared between the two launches, since the saved level
    // travels in it. One second is enough because only the starting level is read.
    const nlohmann::json next = Play("--mode classic --seconds 1", kept);
    EXPECT_EQ(next["level"], 1) << "the next launch starts at the saved level";

    Play("--mode classic --seconds 600", notKept);
    const nlohmann::json again = Play("--mode classic --seconds 1", notKept);
    EXPECT_EQ(again["level"], 0) << "a win without its checkpoint is not kept across launches";
}
