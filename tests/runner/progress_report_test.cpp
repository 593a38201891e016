#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

std::string RunGame(const std::string& args, int& code) {
    const std::string command = std::string(GOBBLEHOG_EXE) + " --headless " + args + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        code = WEXITSTATUS(pclose(pipe));
    }
    return output;
}

}  // namespace

// Several classic matches in a row through the result screens, then a restart with the same data
// folder: coins, quests and achievements carry on from where the last match left them.
TEST(ProgressReportTest, MatchesInARowAndARestartCarryTheProgressOn) {
    const std::string folder = ::testing::TempDir() + "progress_report";
    std::filesystem::remove_all(folder);
    int code = -1;
    const std::string first = RunGame("--match --matches 2 --seed 2 --seconds 240 --data-dir " + folder, code);
    ASSERT_EQ(code, 0) << first;
    const nlohmann::json reports = nlohmann::json::parse(first);
    ASSERT_TRUE(reports.is_array());
    ASSERT_EQ(reports.size(), 2u) << first;
    for (const auto& report : reports) {
        ASSERT_EQ(report["outcome"], "won") << report.dump();
        EXPECT_EQ(report["coins"]["end"].get<int>() - report["coins"]["start"].get<int>(), report["coins"]["earned"].get<int>())
            << "nothing is spent in a match";
        EXPECT_EQ(report["lives"]["start"], 5);
        EXPECT_EQ(report["lives"]["end"], 5) << "a won level costs no life";
        ASSERT_EQ(report["quests"].size(), 3u);
        for (const auto& quest : report["quests"]) EXPECT_LE(quest["progress"].get<int>(), quest["target"].get<int>());
        EXPECT_FALSE(report["achievements"].empty()) << "a won level moves an achievement";
    }
    EXPECT_EQ(reports[1]["coins"]["start"], reports[0]["coins"]["end"]);
    EXPECT_EQ(reports[1]["level"], reports[0]["level"].get<int>() + 1) << "the result screen's button is the next level";
    // The won levels are counted by the classic quest when there is one.
    for (const auto& quest : reports[1]["quests"])
        if (quest["type"] == "WinClassicMode") {
            EXPECT_GE(quest["progress"].get<int>(), 1);
        }

    const std::string again = RunGame("--match --seed 1 --seconds 240 --data-dir " + folder, code);
    ASSERT_EQ(code, 0) << again;
    const nlohmann::json after = nlohmann::json::parse(again);
    EXPECT_EQ(after["coins"]["start"], reports[1]["coins"]["end"]) << "the balance survives a restart";
    ASSERT_EQ(after["quests"].size(), reports[1]["quests"].size());
    for (std::size_t i = 0; i < after["quests"].size(); ++i) {
        EXPECT_EQ(after["quests"][i]["type"], reports[1]["quests"][i]["type"]) << "the same set after a restart";
        EXPECT_GE(after["quests"][i]["progress"].get<int>(), reports[1]["quests"][i]["progress"].get<int>());
    }
    // A counting achievement that moves again goes on from its stored progress, not from 0 (the
    // level's one is set to the level played, which the runner chose).
    for (const auto& entry : after["achievements"])
        for (const auto& before : reports[1]["achievements"])
            if (entry["name"] == before["name"] && entry["name"] == "ogre" && !entry["completed"].get<bool>()) {
                EXPECT_GE(entry["progress"].get<int>(), before["progress"].get<int>()) << entry.dump();
            }
    std::filesystem::remove_all(folder);
}

// A complete quest is claimed on the quests screen, reached from the main menu: the coins are
// paid once, the quest stays claimed after a restart.
TEST(ProgressReportTest, AQuestIsClaimedOnTheQuestsScreen) {
    const std::string folder = ::testing::TempDir() + "quest_claim";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/data");
    std::ofstream(folder + "/data/gameData.json")
        << R"({"info": [{"questType": 7, "currCount": 20, "needCount": 20, "isCompleted": true, "isRewardClaimed": false},
                        {"questType": 0, "currCount": 1, "needCount": 3, "isCompleted": false, "isRewardClaimed": false}]})";
    const std::string script = folder + "/claim.json";
    std::ofstream(script) << R"([{"until": "MainMenu", "timeout": 30}, {"tap": "MainMenu/ButtonQuests"},
        {"until": "DailyQuests", "timeout": 10}, {"wait": 0.5},
        {"tap": "DailyQuests/Quests/Quest0/QuestButton/GetReward/ButtonClaim"}, {"wait": 0.5},
        {"tap": "DailyQuests/ButtonBack"}, {"until": "MainMenu", "timeout": 10}])";
    int code = -1;
    const std::string output = RunGame("--accepted --ui-script " + script + " --data-dir " + folder, code);
    ASSERT_EQ(code, 0) << output;
    std::ifstream prefsFile(folder + "/prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(prefsFile);
    std::ifstream questsFile(folder + "/data/gameData.json");
    const nlohmann::json quests = nlohmann::json::parse(questsFile);
    EXPECT_EQ(prefs.value("coin", 0), 100) << "the designers' reward for one quest";
    ASSERT_GE(quests["info"].size(), 1u);
    EXPECT_EQ(quests["info"][0]["questType"], 7);
    EXPECT_TRUE(quests["info"][0]["isRewardClaimed"].get<bool>());
    std::filesystem::remove_all(folder);
}
