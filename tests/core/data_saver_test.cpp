/*
 * Exercises saving and loading of records as JSON files in the data folder, checking the resulting
 * files, the returned values and the log messages. QuestState is a sample record with one field
 * for each kind of value under test, and its Serialize serves both directions. Loading yields an
 * empty optional when the folder or file is missing or the content cannot be read, and unreadable
 * files are renamed rather than left in place. A failed save is reported through warnings and
 * leaves the earlier file as it was.
 */
#include "core/data_saver.h"

#include "core/game_constants.h"
#include "engine/core/log.h"
#include "temp_data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The gap between 0 and 7 shows that the file holds the enum's value and not its position. The
// one-byte type caps what may be loaded at 255.
enum class Kind : std::uint8_t { Eat = 0, Coins = 7 };

struct Reward {
    int amount = 0;
    void Serialize(DataArchive& a) { a.Field("amount", amount); }
    bool operator==(const Reward&) const = default;
};

struct QuestState {
    std::string title;
    int progress = 0;
    Kind kind = Kind::Eat;
    bool done = false;
    float share = 0.0f;
    std::int64_t stamp = 0;
    std::vector<Reward> rewards;
    std::optional<int> best;
    // The order of these calls is the order of keys in the file, and the strings are the keys
    // themselves. Changing a string makes existing files load that field as its default.
    void Serialize(DataArchive& a) {
        a.Field("title", title);
        a.Field("progress", progress);
        a.Field("kind", kind);
        a.Field("done", done);
        a.Field("share", share);
        a.Field("stamp", stamp);
        a.Field("rewards", rewards);
        a.Field("best", best);
    }
    bool operator==(const QuestState&) const = default;
};

QuestState Sample() {
    // Every field differs from its default, so one that gets lost breaks the equality check. The
    // stamp does not fit in 32 bits, and 0.1f has no exact binary form, so it must be written with
    // enough digits to come back equal.
    return {"Съешь 10 морковок · 豚 · 돼지", 3, Kind::Coins, true, 0.1f, 1700000000123, {{5}, {10}}, 42};
}

class DataSaverTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetMinimumLevel(engine::LogLevel::Debug); }
    void TearDown() override { engine::Log::SetMinimumLevel(engine::LogLevel::Warning); }
    fs::path FileOf(const std::string& name) const { return folder.path() / "data" / (name + ".json"); }
    // Log messages show paths with backslashes, so expected texts are converted the same way:
    // data/gameData.json becomes data\gameData.json.
    static std::string Shown(const fs::path& p) {
        std::string s = p.string();
        for (char& c : s)
            if (c == '/') c = '\\';
        return s;
    }
    TempDataFolder folder;
};

}  // namespace

TEST_F(DataSaverTest, FreshInstallHasNoDirectory) {
    engine::LogCapture log;
    EXPECT_FALSE(DataSaver::LoadData<QuestState>(GameConstants::gameDataFileName));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Directory does not exist");
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
}

TEST_F(DataSaverTest, SavedRecordLoadsEqualIncludingNonAsciiText) {
    engine::LogCapture log;
    DataSaver::SaveData(Sample(), GameConstants::gameDataFileName);
    EXPECT_TRUE(log.Contains("Saved Data to: " + Shown(FileOf("gameData"))));
    // Saved through the constant but loaded through the literal, which ties the constant to the
    // file name that players already have on disk.
    const std::optional<QuestState> loaded = DataSaver::LoadData<QuestState>("gameData");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, Sample());
    EXPECT_TRUE(log.Contains("Loaded Data from: " + Shown(FileOf("gameData"))));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(DataSaverTest, FileIsPlainJsonInDeclarationOrderWithEnumsAsIntegers) {
    engine::LogCapture log;
    DataSaver::SaveData(Sample(), GameConstants::achieveDataFileName);
    const std::string text = *engine::Files::ReadAll(FileOf("achieveData"));
    // ordered_json keeps the keys as they stand in the text; the plain json type would sort them
    // and hide a change of order.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"title", "progress", "kind", "done", "share", "stamp", "rewards", "best"}));
    EXPECT_EQ(json["kind"], 7);
    EXPECT_NE(text.find("морковок"), std::string::npos) << "UTF-8, not escaped or lost";
}

TEST_F(DataSaverTest, MissingFileInExistingFolder) {
    engine::LogCapture log;
    // Saving under another name creates the folder, so the load below gets past the directory
    // check and fails on the file itself.
    DataSaver::SaveData(Sample(), "other");
    log.Clear();
    EXPECT_FALSE(DataSaver::LoadData<QuestState>("gameData"));
    EXPECT_TRUE(log.Contains("File does not exist"));
}

TEST_F(DataSaverTest, FailedSaveWarnsAndKeepsThePreviousFile) {
    engine::LogCapture log;
    DataSaver::SaveData(Sample(), "gameData");
    QuestState changed = Sample();
    changed.progress = 9;
    engine::Files::SimulateWriteFailure(true);
    log.Clear();
    DataSaver::SaveData(changed, "gameData");
    // A failed save logs two warnings, first the target path and then the reason.
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(log.lines()[0].text, "Failed To PlayerInfo Data to: " + Shown(FileOf("gameData")));
    EXPECT_TRUE(log.lines()[1].text.starts_with("Error: "));
    // The switch is global, so it is turned off again before later writes. The load then finds
    // progress 3 from the first save, not the 9 that failed.
    engine::Files::SimulateWriteFailure(false);
    EXPECT_EQ(DataSaver::LoadData<QuestState>("gameData")->progress, 3);
}

TEST_F(DataSaverTest, NonFiniteNumberFailsTheSaveInsteadOfWritingBadJson) {
    engine::LogCapture log;
    QuestState bad = Sample();
    // Division by zero gives infinity here, which JSON has no number for. The save stops with the
    // field's name and creates no file.
    bad.share = 1.0f / 0.0f;
    DataSaver::SaveData(bad, "gameData");
    EXPECT_TRUE(log.Contains("Error: share: not a finite number"));
    EXPECT_FALSE(fs::exists(FileOf("gameData")));
}

TEST_F(DataSaverTest, UnreadableFileWarnsAndIsSetAside) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text fails in its own way: cut off, wrong type, wrong type inside a list element (the
    // message gives the path with its index), 300 in a one-byte enum, a root that is no object,
    // and a number beyond the range of double.
    const Case cases[] = {
        {"{\"progress\": 3", "parse error"},
        {"{\"progress\": \"three\"}", "progress: expected an integer"},
        {"{\"rewards\": [{\"amount\": true}]}", "rewards[0].amount: expected an integer"},
        {"{\"kind\": 300}", "kind: integer out of range"},
        {"[]", "expected an object"},
        {"{\"progress\": 1e999}", "number overflow"},
    };
    ASSERT_TRUE(engine::Files::CreateFolder(folder.path() / "data"));
    for (const Case& c : cases) {
        // Written anew in each round, because the previous load moved the file away.
        ASSERT_TRUE(engine::Files::WriteAtomic(FileOf("gameData"), c.text));
        engine::LogCapture log;
        EXPECT_FALSE(DataSaver::LoadData<QuestState>("gameData")) << c.text;
        EXPECT_TRUE(log.Contains("Failed To Load Data from: " + Shown(FileOf("gameData")))) << c.text;
        EXPECT_TRUE(log.Contains(c.problem)) << c.text;
        EXPECT_FALSE(fs::exists(FileOf("gameData"))) << "set aside, so a later save cannot destroy it";
    }
    // With the log off, as the shipped game runs, the player still learns what was set aside.
    ASSERT_TRUE(engine::Files::WriteAtomic(FileOf("gameData"), "{"));
    {
        engine::LogCapture log;
        engine::Log::SetEnabled(false);
        EXPECT_FALSE(DataSaver::LoadData<QuestState>("gameData"));
        EXPECT_TRUE(log.Contains("was set aside as " + Shown(FileOf("gameData")) + ".corrupt-")) << log.lines().size();
    }
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(folder.path() / "data"))
        copies += entry.path().filename().string().starts_with("gameData.json.corrupt-") ? 1 : 0;
    // Six cases plus the one with the log off make seven, so no copy has overwritten another.
    EXPECT_EQ(copies, 7);
}

TEST_F(DataSaverTest, MissingFieldsKeepDefaults) {
    ASSERT_TRUE(engine::Files::CreateFolder(folder.path() / "data"));
    // Unknown keys are skipped and absent ones leave the member untouched, so files with fewer or
    // more fields than the record still load.
    ASSERT_TRUE(engine::Files::WriteAtomic(FileOf("gameData"), "{\"progress\": 4, \"unknown\": 1}"));
    engine::LogCapture log;
    const auto loaded = DataSaver::LoadData<QuestState>("gameData");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->progress, 4);
    EXPECT_EQ(loaded->title, "");
    EXPECT_FALSE(loaded->best);
}

TEST_F(DataSaverTest, NamesThatLeaveTheFolderAreRefused) {
    engine::LogCapture log;
    DataSaver::SaveData(Sample(), "../escape");
    EXPECT_TRUE(log.Contains("Failed To PlayerInfo Data to: "));
    // From inside data, "../escape" would resolve to this path, one level up.
    EXPECT_FALSE(fs::exists(folder.path() / "escape.json"));
}
