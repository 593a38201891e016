// The player's files against a process killed at any moment: a child saves the settings store and
// a state file in a loop and is killed with SIGKILL at random times. After every kill each file
// must parse and hold one complete generation, never older than one already seen, and the next
// start must leave no temporary file behind.
//
// GOBBLEHOG_KILL_TEST_KILLS sets the number of kills (scripts/kill-test runs it long).
#include "core/data_saver.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "temp_data_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct SavedState {
    int generation = 0;
    std::string payload;
    void Serialize(DataArchive& a) {
        a.Field("generation", generation);
        a.Field("payload", payload);
    }
};

// Large enough that a write takes a while, so kills land inside writes; distinct per generation.
std::string Payload(int generation) {
    return std::string(40000 + generation % 977, static_cast<char>('a' + generation % 26)) + std::to_string(generation);
}

void SaveForever(const fs::path& folder, int firstGeneration) {
    engine::Files::SetDataFolder(folder);
    engine::Prefs::SetFile({});
    engine::Log::SetEnabled(false);
    for (int generation = firstGeneration;; ++generation) {
        engine::Prefs::SetString("payload", Payload(generation));
        engine::Prefs::SetInt("generation", generation);
        engine::Prefs::Save();
        DataSaver::SaveData(SavedState{generation, Payload(generation)}, "gameData");
    }
}

// The generation a file holds when it is whole, or nothing when it is missing; fails the test
// when it is torn.
std::optional<int> WholeGeneration(const fs::path& file, int& torn) {
    if (!fs::exists(file)) return std::nullopt;
    const std::optional<std::string> text = engine::Files::ReadAll(file);
    try {
        const nlohmann::json json = nlohmann::json::parse(text.value());
        const int generation = json.at("generation").get<int>();
        if (json.at("payload").get<std::string>() != Payload(generation)) throw std::runtime_error("wrong payload");
        return generation;
    } catch (const std::exception& e) {
        ++torn;
        ADD_FAILURE() << file << " is torn: " << e.what();
        return std::nullopt;
    }
}

int Temporaries(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        n += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
    return n;
}

int KillsWanted() {
    const char* text = std::getenv("GOBBLEHOG_KILL_TEST_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 300;
}

}  // namespace

TEST(KillTest, SavesKilledAtRandomMomentsLeaveWholeFilesAndNoTemporariesAfterTheNextStart) {
    TempDataFolder folder;
    const int kills = KillsWanted();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int torn = 0, leftAfterStart = 0, temporariesSeen = 0;
    int lastPrefs = -1, lastState = -1;
    for (int kill = 0; kill < kills; ++kill) {
        const int next = std::max(lastPrefs, lastState) + 1;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            try {
                SaveForever(folder.path(), next);
            } catch (...) {
            }
            ::_exit(3);  // never back into the test runner
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        temporariesSeen += Temporaries(folder.path());
        for (auto [file, last] : {std::pair{folder.path() / "prefs.json", &lastPrefs},
                                  std::pair{DataSaver::PathOf("gameData"), &lastState}}) {
            if (const std::optional<int> generation = WholeGeneration(file, torn)) {
                EXPECT_GE(*generation, *last) << file << " went back to an older save";
                *last = *generation;
            }
        }

        // The next start: the settings store is read afresh and the state file loaded.
        engine::Prefs::Reset();
        engine::LogCapture quiet;
        EXPECT_EQ(engine::Prefs::GetInt("generation", lastPrefs), lastPrefs);
        const std::optional<SavedState> state = DataSaver::LoadData<SavedState>("gameData");
        EXPECT_EQ(state ? state->generation : -1, lastState);
        const int left = Temporaries(folder.path());
        leftAfterStart += left;
        EXPECT_EQ(left, 0) << "after kill " << kill;
    }
    std::cout << "kill test: " << kills << " kills, " << temporariesSeen << " temporary files found after kills, "
              << torn << " torn files, " << leftAfterStart << " temporary files left after the next start; "
              << "last generations saved: settings " << lastPrefs << ", state " << lastState << "\n";
    EXPECT_GT(lastPrefs, 0) << "the child never completed a save: the kills prove nothing";
}
