// Whole matches through the real loading steps, played by the autopilot, as the headless runner
// plays them.
#include "app/bootstrap.h"
#include "backends/null/null_window.h"
#include "config/static_data.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/runtime.h"
#include "runner/game_components.h"
#include "runner/match_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

nlohmann::json PlayMatch(GameMode mode, std::uint64_t seed, double seconds) {
    const auto dataFolder = std::filesystem::path(::testing::TempDir()) /
                            ("runner_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataFolder);
    engine::Files::SetDataFolder(dataFolder);
    engine::Prefs::Reset();
    engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
    StaticData::ClearStaticData();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::InitState(seed);
    RegisterGameComponents();

    engine::LogCapture quiet;
    engine::RuntimeOptions options;
    options.fixedTimeStep = true;
    engine::Runtime runtime(options, std::make_unique<engine::NullWindow>());
    engine::SceneManager::SetBuildScenes({"Scenes/Policy", "Scenes/Comic", "Scenes/Game"});
    MatchRunOptions run;
    run.mode = mode;
    run.seed = seed;
    run.seconds = seconds;
    MatchRunner runner(runtime, run);
    runner.Start();
    nlohmann::json report = nlohmann::json::parse(runner.Run().ToJson());
    report.erase("frameMs");  // wall-clock figures differ from run to run
    return report;
}

}  // namespace

TEST(MatchRunnerTest, AClassicMatchIsPlayedAndReportedInFull) {
    const nlohmann::json r = PlayMatch(GameMode::Classic, 11, 90.0);
    for (const char* field : {"mode", "biome", "seed", "level", "outcome", "seconds", "player", "bites", "botsEaten",
                              "bots", "food", "wrapShifts"})
        EXPECT_TRUE(r.contains(field)) << field;
    EXPECT_EQ(r["mode"], "classic");
    EXPECT_EQ(r["biome"], "Farm") << "level 0 plays on the farm";
    EXPECT_EQ(r["outcome"], "won") << r.dump(2);
    EXPECT_GE(r["player"]["maxMass"].get<int>(), 60) << "the first level's target";
    int bites = 0;
    for (const auto& [type, count] : r["bites"].items()) bites += count.get<int>();
    EXPECT_GT(bites, 0);
    EXPECT_EQ(r["food"]["placedVisible"], 0) << "nothing appears inside the player's view";
    EXPECT_GT(r["food"]["placedInitially"].get<int>(), r["food"]["target"].get<int>() * 9 / 10);
    EXPECT_GT(r["bots"]["count"].get<int>(), 0);
}

// Each run is a fresh process, as a player's would be: state a process keeps between matches
// (object slots, caches) is not part of what a seed fixes.
nlohmann::json PlayInProcess(std::uint64_t seed, double seconds, const std::string& dataFolder) {
    std::filesystem::remove_all(dataFolder);
    const std::string command = std::string(GOBBLEHOG_EXE) + " --headless --match --seconds " +
                                std::to_string(seconds) + " --seed " + std::to_string(seed) + " --data-dir " + dataFolder +
                                " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0);
    }
    nlohmann::json report = nlohmann::json::parse(output, nullptr, false);
    if (report.is_object()) report.erase("frameMs");
    return report;
}

TEST(MatchRunnerTest, TheSameSeedPlaysTheSameMatch) {
    const std::string folder = ::testing::TempDir() + "runner_determinism";
    const nlohmann::json first = PlayInProcess(5, 8.0, folder + "_a");
    const nlohmann::json second = PlayInProcess(5, 8.0, folder + "_b");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first, second) << first.dump(2) << "\n" << second.dump(2);
    EXPECT_NE(first, PlayInProcess(6, 8.0, folder + "_c")) << "another seed, another match";
}
