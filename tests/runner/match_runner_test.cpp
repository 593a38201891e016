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
#include "runner/game_driver.h"
#include "runner/ui_script.h"
#include "config/config_player.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "match/match_hooks.h"
#include "movement/player_camera.h"

#include "game_in_test.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Plays one match inside the test process and returns its report. The game is made without a
// driver because the match runner does the loading itself. The seed goes both to the engine's
// generator and to the run options. The report is taken through its JSON text, so the tests read
// what a user of the runner would. The data folder is named after the running test, which keeps
// tests apart.
nlohmann::json PlayMatch(GameMode mode, std::uint64_t seed, double seconds) {
    GameInTest game("runner_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()), seed,
                    false);
    MatchRunOptions run;
    run.mode = mode;
    run.seed = seed;
    run.seconds = seconds;
    MatchRunner runner(*game.runtime, run);
    runner.Start();
    nlohmann::json report = nlohmann::json::parse(runner.Run().ToJson());
    report.erase("frameMs");  // wall-clock figures differ from run to run
    return report;
}

}  // namespace

TEST(MatchRunnerTest, AClassicMatchIsPlayedAndReportedInFull) {
    const nlohmann::json r = PlayMatch(GameMode::Classic, 11, 180.0);
    for (const char* field : {"mode", "biome", "seed", "level", "outcome", "seconds", "player", "bites", "botsEaten",
                              "bots", "food", "wrapShifts"})
        EXPECT_TRUE(r.contains(field)) << field;
    EXPECT_EQ(r["mode"], "classic");
    EXPECT_EQ(r["biome"], "Farm") << "level 0 plays on the farm";
    EXPECT_EQ(r["outcome"], "won") << r.dump(2);
    EXPECT_GE(r["player"]["maxMass"].get<int>(), 60) << "the first level's target";
    // Bites are reported per food type, so they are added up; the test asks only that the pig ate
    // something, not what.
    int bites = 0;
    for (const auto& [type, count] : r["bites"].items()) bites += count.get<int>();
    EXPECT_GT(bites, 0);
    EXPECT_EQ(r["food"]["placedVisible"], 0) << "nothing appears inside the player's view";
    // At least nine tenths of the food must find a place at the start. The sum is in whole
    // numbers: a target of 200 gives 180, so 181 pieces pass.
    EXPECT_GT(r["food"]["placedInitially"].get<int>(), r["food"]["target"].get<int>() * 9 / 10);
    EXPECT_GT(r["bots"]["count"].get<int>(), 0);

    // Through the real screens, in the order a player meets them.
    const std::vector<std::string> windows = r["windows"].get<std::vector<std::string>>();
    // Keeps only the five windows of the main road, in their order. Other windows may come in
    // between without breaking the test, but one of the five shown twice or out of turn fails it.
    std::vector<std::string> road;
    for (const std::string& w : windows)
        if (w == "MainMenu" || w == "MainLevelLoading" || w == "PreGameplay" || w == "Gameplay" || w == "EndEvolution")
            road.push_back(w);
    EXPECT_EQ(road, (std::vector<std::string>{"MainMenu", "MainLevelLoading", "PreGameplay", "Gameplay", "EndEvolution"}))
        << r["windows"].dump();
    EXPECT_GT(r["bots"]["meanTravel"].get<double>(), 30.0) << "released bots walk";
    EXPECT_GE(r["bots"]["startMaxMass"].get<int>(), 1);

    // The figures a designer balances by.
    const auto quarters = r["player"]["massAtQuarters"].get<std::vector<int>>();
    // The size is asserted first because the first and last entries are read by index.
    ASSERT_EQ(quarters.size(), 4u);
    EXPECT_GT(quarters[3], quarters[0]) << "the pig grows through the match";
    EXPECT_TRUE(r["player"]["eatenAt"].is_null()) << "a won match in which the pig was never eaten";
    EXPECT_EQ(r["bots"]["replacementsAtOrigin"], 0);
    for (const auto& spawn : r["bots"]["replacementSpawns"]) EXPECT_EQ(spawn.size(), 2u) << "x and z";
    // Compares the longest pause of a bot with the length of the match, so bots may rest but not
    // for all of it.
    EXPECT_LT(r["bots"]["longestStillSeconds"].get<double>(), r["seconds"].get<double>())
        << "no bot stands still the whole match";
}

// Each run is a fresh process, as a player's would be: state a process keeps between matches
// (object slots, caches) is not part of what a seed fixes.
nlohmann::json PlayInProcess(std::uint64_t seed, double seconds, const std::string& dataFolder) {
    // Removes what an earlier run saved, since stored progress would change the match as much as
    // another seed.
    std::filesystem::remove_all(dataFolder);
    // Only standard output is read back, as it carries the report; log lines on standard error are
    // thrown away so that they cannot spoil the JSON.
    const std::string command = std::string(GOBBLEHOG_EXE) + " --headless --match --seconds " +
                                std::to_string(seconds) + " --seed " + std::to_string(seed) + " --data-dir " + dataFolder +
                                " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        // A result of 0 means that the process ended normally and with exit code 0. A crash gives
        // another value and is noted here, even if a report was printed before it.
        EXPECT_EQ(pclose(pipe), 0);
    }
    // With exceptions turned off, bad output gives a discarded value instead of a throw. It is not
    // an object, so the caller's assertion reports it.
    nlohmann::json report = nlohmann::json::parse(output, nullptr, false);
    if (report.is_object()) report.erase("frameMs");
    return report;
}

TEST(MatchRunnerTest, TheSameSeedPlaysTheSameMatch) {
    const std::string folder = ::testing::TempDir() + "runner_determinism";
    // Each run gets its own folder, so the second match does not start from the progress that the
    // first one saved.
    const nlohmann::json first = PlayInProcess(5, 8.0, folder + "_a");
    const nlohmann::json second = PlayInProcess(5, 8.0, folder + "_b");
    ASSERT_TRUE(first.is_object());
    // Whole reports are compared, every field but the frame times, so a difference anywhere in the
    // match's figures shows up. Both are printed in full to make it easy to find.
    EXPECT_EQ(first, second) << first.dump(2) << "\n" << second.dump(2);
    EXPECT_NE(first, PlayInProcess(6, 8.0, folder + "_c")) << "another seed, another match";
}

// A scripted path: the runner's steps name themselves when one cannot be done.
namespace {
// What a finished run of the game leaves behind: its exit code and the text of its two output
// streams.
struct ScriptRun {
    int exitCode = 0;
    std::string out, err;
};
// `start` "--accepted" begins as a returning player (consent given, comic seen); "" at the first start.
ScriptRun RunScript(const std::string& script, const std::string& name, const std::string& start = "--accepted") {
    // The name goes into the folder, so each caller needs its own; a repeated name wipes the
    // earlier run's files.
    const std::string folder = ::testing::TempDir() + "uiscript_" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/script.json";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fputs(script.c_str(), f);
    std::fclose(f);
    // A pipe from popen carries only standard output, so standard error is sent to a file and read
    // after the process has ended. The game's data goes into a subfolder, apart from the script
    // and that file.
    const std::string command = std::string(GOBBLEHOG_EXE) + " --headless " + start + " --ui-script " + file +
                                " --data-dir " + folder + "/data 2>" + folder + "/err.txt";
    ScriptRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
        // The pipe is read to its end before it is closed, so the game can finish writing. pclose
        // returns a wait status, not the exit code itself: an exit with 1 arrives as 256 on Linux,
        // and the macro takes the 1 out.
        run.exitCode = WEXITSTATUS(pclose(pipe));
    }
    if (std::FILE* e = std::fopen((folder + "/err.txt").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, e)) run.err.append(buffer, n);
        std::fclose(e);
    }
    return run;
}
}  // namespace

TEST(UiScriptTest, AScriptPlaysThroughTheScreensAndReportsTheWindows) {
    // From the very first start: the consent, the comic skipped in its two steps, then the game.
    const ScriptRun run = RunScript(R"([
        {"until": "PolicyConsent", "timeout": 5}, {"tapText": "OK"}, {"until": "Comic", "timeout": 5},
        {"wait": 4}, {"tap": "Comic/ButtonSkip"}, {"tap": "Comic/ButtonClose"},
        {"until": "MainMenu", "timeout": 20}, {"tapText": "Play"}, {"until": "PreGameplay", "timeout": 20},
        {"tap": "PreGameplay/Bottom/Classic/ButtonStart"}, {"until": "Tutorial_1", "timeout": 5},
        {"tap": "Tutorial_1/Panel/ButtonNext"}, {"until": "Gameplay", "timeout": 5},
        {"drag": {"from": [0.5, 0.6], "to": [0.7, 0.4], "seconds": 1}},
        {"tap": "Gameplay/ButtonPause"}, {"until": "Pause", "timeout": 5}, {"wait": 1}, {"expect": "Pause"},
        {"tapText": "Main menu"}, {"until": "Tutorial_4_1", "timeout": 5}])", "flow", "");
    // Stops here on failure, since a failed run may have no JSON to parse; the message then shows
    // the step that went wrong.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json result = nlohmann::json::parse(run.out);
    // Counts the steps of the script above, so adding or removing one there means changing this
    // number.
    EXPECT_EQ(result["steps"], 20);
    EXPECT_EQ(result["top"], "Tutorial_4_1") << "back in the menu, the menu tutorial follows the first match";
    const auto windows = result["windows"].get<std::vector<std::string>>();
    // Compares the first nine windows and leaves the rest open. The list is in order of opening,
    // so Gameplay stands before Tutorial_1, which opens over it, although the script waits for the
    // tutorial first.
    EXPECT_EQ(std::vector<std::string>(windows.begin(), windows.begin() + 9),
              (std::vector<std::string>{"PolicyConsent", "Comic", "InitialFakeLoading", "MainMenu", "MainLevelLoading", "PreGameplay", "Gameplay",
                                        "Tutorial_1", "Pause"}));
}

TEST(UiScriptTest, AStepThatCannotBeDoneStopsTheRunNamingIt) {
    struct Case {
        const char* script;
        int exitCode;
        const char* message;
    };
    // In these rows exit code 2 goes with a script refused for its form: broken JSON, no array, an
    // unknown verb, two verbs or a misplaced option. Code 1 goes with a step that failed when it
    // was its turn, and that includes an unknown window type. Steps are numbered from 0, so the
    // second step is reported as step 1.
    const std::vector<Case> cases = {
        {R"([{"until": "MainMenu"}, {"tap": "MainMenu/NoSuchButton"}])", 1, "step 1 (tap): no element 'MainMenu/NoSuchButton'"},
        {R"([{"until": "MainMenu"}, {"tapText": "Fly"}])", 1, "step 1 (tapText): no interactable button reads 'Fly'"},
        {R"([{"until": "Gameplay", "timeout": 0.5}])", 1, "step 0 (until): Gameplay was not on top"},
        {R"([{"until": "MainMenu"}, {"expect": "Pause"}])", 1, "step 1 (expect): Pause is not on top"},
        // A tap only if shown passes over what is not there; the plain tap after it still fails.
        {R"([{"until": "MainMenu"}, {"tap": "MainMenu/NoSuchButton", "ifShown": true}, {"tap": "MainMenu/NoSuchButton"}])", 1,
         "step 2 (tap): no element 'MainMenu/NoSuchButton'"},
        {R"([{"wait": 1, "ifShown": true}])", 2, "step 0 (wait): \"ifShown\" is true or false, for tap and tapText"},
        {R"([{"jump": true}])", 2, "step 0 (jump): unknown verb"},
        {R"([{"tap": "A", "wait": 1}])", 2, "step 0: more than one verb"},
        {R"({"tap": "A"})", 2, "expected an array of steps"},
        {R"([{"tap": )", 2, "not valid JSON"},
        {R"([{"until": "Heaven"}])", 1, "step 0 (until): unknown window type 'Heaven'"},
        {R"([{"screenshot": "x.png"}])", 1, "step 0 (screenshot): screenshots need a window"},
        {R"([{"until": "MainMenu"}, {"see": {"path": "MainMenu/ButtonPlay", "text": "Fly"}}])", 1,
         "step 1 (see): 'MainMenu/ButtonPlay' reads 'Play', not 'Fly'"},
        {R"([{"until": "MainMenu"}, {"see": "MainMenu/Nowhere"}])", 1, "step 1 (see): 'MainMenu/Nowhere' is not on screen"},
        {R"([{"until": "MainMenu"}, {"see": {"path": "MainMenu/ButtonPlay", "atLeast": 1}}])", 1,
         "step 1 (see): 'MainMenu/ButtonPlay' reads 'Play', not a number of at least 1"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The running number gives each case a folder of its own: bad0, bad1 and so on.
        const ScriptRun run = RunScript(c.script, "bad" + std::to_string(i++));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script << "\n" << run.err;
        // Looks for the message anywhere in the error output, because log lines may surround it.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << "\n" << run.err;
    }
}

// The application's start and end: a folder where nothing can be saved is refused at once, and
// a run that ends (here a UI script, as when the window closes) saves what the player changed.
namespace {
// Unlike the script helper above, this leaves the folder alone and passes the arguments on as they
// are. The folder must already exist: the shell opens the error file in it before it starts the
// game, and would not start it otherwise.
ScriptRun RunGame(const std::string& arguments, const std::string& folder) {
    const std::string command = std::string(GOBBLEHOG_EXE) + " --headless " + arguments + " 2>" + folder + "/err.txt";
    ScriptRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
        run.exitCode = WEXITSTATUS(pclose(pipe));
    }
    if (std::FILE* e = std::fopen((folder + "/err.txt").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, e)) run.err.append(buffer, n);
        std::fclose(e);
    }
    return run;
}
}  // namespace

TEST(AppLifetimeTest, ADataFolderThatCannotBeWrittenIsRefusedNamingIt) {
    const std::string folder = ::testing::TempDir() + "datadir_refused";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // An ordinary file is put where a data folder is expected. Neither that path nor one below it
    // can be made into a folder, whatever rights the user running the test has.
    std::FILE* f = std::fopen((folder + "/plain").c_str(), "w");
    std::fputs("not a folder", f);
    std::fclose(f);
    for (const std::string& bad : {folder + "/plain", folder + "/plain/below"}) {
        const ScriptRun run = RunGame("--frames 5 --data-dir " + bad, folder);
        EXPECT_EQ(run.exitCode, 2) << bad;
        // The message must name the option and repeat the path as given, so the player can see
        // which argument to correct.
        EXPECT_NE(run.err.find("--data-dir: " + bad), std::string::npos) << run.err;
    }
}

TEST(AppLifetimeTest, QuittingSavesTheSettingsThePlayerChanged) {
    const std::string folder = ::testing::TempDir() + "quit_saves";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string script = folder + "/script.json";
    std::FILE* f = std::fopen(script.c_str(), "w");
    // Sound off in the settings, then the run ends: no focus change ever happened.
    std::fputs(R"([{"until": "MainMenu", "timeout": 20}, {"tapText": "Settings"}, {"wait": 0.5},
                  {"tap": "MainSettings/Sound"}, {"wait": 0.5}])",
               f);
    std::fclose(f);
    // Starts as a returning player, so the script can wait for the main menu straight away. The
    // data folder is new, so the single tap on the sound button turns sound from its default to
    // off.
    const ScriptRun run = RunGame("--accepted --ui-script " + script + " --data-dir " + folder + "/data", folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The file is read only after the process has ended, so it shows what was saved by then and
    // not what was held in memory.
    std::ifstream in(folder + "/data/prefs.json");
    ASSERT_TRUE(in) << "the settings were written when the game quit";
    const nlohmann::json prefs = nlohmann::json::parse(in);
    // A missing key reads as 0, so a setting that was not saved fails just like one saved with the
    // wrong value.
    EXPECT_EQ(prefs.value("Mute_Sounds", 0), 1) << prefs.dump(2);
}


// A won match swings the camera round to the win view; the next match must open on the
// gameplay view again, whatever screen the player leaves through.
TEST(MatchCleanUpTest, TheNextMatchAfterAWinOpensOnTheGameplayView) {
    GameInTest game("cleanup_camera");
    GameDriver& driver = *game.driver;
    const auto run = [&game](const char* script) { game.Run(script); };
    run(R"([{"until": "MainMenu", "timeout": 20}, {"tapText": "Play"}, {"until": "PreGameplay", "timeout": 30},
            {"tap": "PreGameplay/Bottom/Classic/ButtonStart"}, {"until": "Tutorial_1", "timeout": 5},
            {"tap": "Tutorial_1/Panel/ButtonNext"}, {"until": "Gameplay", "timeout": 5}, {"wait": 0.5}])");
    // These pointers are taken in the first match and used again in the second, so the test relies
    // on one camera object serving both matches and outliving the visit to the menu.
    PlayerCamera* view = PlayerCamera::Instance();
    ASSERT_NE(view, nullptr);
    engine::Camera* camera = view->camera.Get();
    ASSERT_NE(camera, nullptr);
    // Remembered before the win view changes it, and compared with the second match's value at the
    // end.
    const float gameplayFarClip = camera->farClipPlane;
    ASSERT_TRUE(MatchHooks::changePlayerCamera);
    // Calls the hook directly, so the test does not have to play until the pig wins.
    MatchHooks::changePlayerCamera(true);  // what the pig's win scaling does
    // Gives the camera 60 frames to reach the win view. The two assertions after it make sure that
    // there is a changed view to clean up, as otherwise the final checks would prove nothing.
    for (int i = 0; i < 60; ++i) driver.Step();
    ASSERT_TRUE(view->isWinCamera);
    ASSERT_EQ(camera->farClipPlane, PlayerCamera::WIN_FAR_CLIP);

    // Leaves through the pause window instead of the end screen. The three menu tutorials appear
    // because this was the first match, while the second match opens without Tutorial_1, which has
    // already been seen.
    run(R"([{"tap": "Gameplay/ButtonPause"}, {"until": "Pause", "timeout": 5}, {"tapText": "Main menu"},
            {"until": "Tutorial_4_1", "timeout": 5}, {"tap": "Tutorial_4_1/Panel/ButtonNext"},
            {"until": "Tutorial_4_2", "timeout": 5}, {"tap": "Tutorial_4_2/Panel/ButtonNext"},
            {"until": "Tutorial_4_3", "timeout": 5}, {"tap": "Tutorial_4_3/Panel/ButtonNext"},
            {"until": "MainMenu", "timeout": 5}, {"tapText": "Play"}, {"until": "PreGameplay", "timeout": 30},
            {"tap": "PreGameplay/Bottom/Classic/ButtonStart"}, {"until": "Gameplay", "timeout": 5}])");
    EXPECT_FALSE(view->isWinCamera);
    EXPECT_EQ(camera->farClipPlane, gameplayFarClip);
    // The gameplay view: straight along the offset from the pig, whatever the zoom.
    const engine::Transform* rig = view->rig.Get();
    ASSERT_NE(rig, nullptr);
    // Taken from the camera rig, so the check does not depend on where the pig stands in the new
    // match.
    const engine::Vector3 fromPig = view->CameraTr()->position() - rig->position();
    const engine::Vector3 offset = StaticData::Player()->cameraOffset;
    // Both vectors are brought to length 1, so distance drops out and the dot product compares
    // direction only: 1 means the same way. The tolerance of 1e-4 allows an angle of about 0.8
    // degrees.
    EXPECT_NEAR(glm::dot(glm::normalize(fromPig), glm::normalize(offset)), 1.0f, 1e-4f);
    // The position alone would not show a camera turned away, so its line of sight must also run
    // back along the offset towards the pig.
    EXPECT_NEAR(glm::dot(view->CameraTr()->forward(), -glm::normalize(offset)), 1.0f, 1e-4f);
}

TEST(CommandLineEndToEndTest, AnUndefinedBiomeAndALevelPastTheTableAreSaid) {
    const std::string folder = ::testing::TempDir() + "cli_messages";
    std::filesystem::remove_all(folder);
    const auto run = [&](const std::string& args, int& code) {
        // Standard error is merged into standard output, so a message is found whichever stream it
        // was written to.
        const std::string command = std::string(GOBBLEHOG_EXE) + " --headless " + args + " --data-dir " + folder + " 2>&1";
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
            code = WEXITSTATUS(pclose(pipe));
        }
        return output;
    };
    int code = 0;
    // The name Undefined must be turned down like any unknown biome, with exit code 2 and the name
    // repeated in the message.
    EXPECT_NE(run("--dump-ground Undefined", code).find("unknown biome 'Undefined'"), std::string::npos);
    EXPECT_EQ(code, 2);
    // A level past the table is not an error: the run goes on and exits with 0, but it has to say
    // that another level is played than the one asked for. One second of play is enough to see
    // that.
    const std::string past = run("--match --level 99 --seconds 1", code);
    EXPECT_EQ(code, 0) << past;
    EXPECT_NE(past.find("--level 99 is past the"), std::string::npos) << past;
    EXPECT_NE(past.find("the endless level is played"), std::string::npos) << past;
}
