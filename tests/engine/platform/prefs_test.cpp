/*
 * Checks Prefs, a process-wide store of typed values that is read from prefs.json on first use and
 * written back by Save. Tests set values, save, drop the memory with Restart and read again, which
 * forces a new load from disk. The fixture points the data folder at a new temporary folder, so
 * the user's real preferences are not touched. Damaged files, failed saves and missing folders are
 * covered as well, with LogCapture showing what was reported.
 */
#include "engine/platform/prefs.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gobblehog-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Files::SetDataFolder(dir);
        // With an empty path here, Prefs::File() follows the data folder set on the line above.
        Prefs::SetFile({});
    }
    void TearDown() override {
        Files::SimulateWriteFailure(false);
        // Drops the values in memory, so they cannot leak into the next test, whose folder starts
        // out empty.
        Prefs::Reset();
        Files::SetDataFolder({});
        fs::remove_all(dir);
    }
    /// Forgets the in-memory store, as a restart does.
    static void Restart() { Prefs::Reset(); }
    // Writes past Prefs, so the store does not notice the new text until Restart makes it load
    // again.
    void WriteFile(const std::string& text) { ASSERT_TRUE(Files::WriteAtomic(dir / "prefs.json", text)); }
    int CorruptCopies() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            n += entry.path().filename().string().starts_with("prefs.json.corrupt-") ? 1 : 0;
        return n;
    }
    fs::path dir;
};

}  // namespace

TEST_F(PrefsTest, FileLivesInDataFolder) { EXPECT_EQ(Prefs::File(), dir / "prefs.json"); }

TEST_F(PrefsTest, MissingKeysYieldDefaults) {
    EXPECT_EQ(Prefs::GetInt("coin"), 0);
    EXPECT_EQ(Prefs::GetInt("Lives_Available", 5), 5);
    EXPECT_EQ(Prefs::GetFloat("f", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("Player_Nickname", "Player"), "Player");
    // The GetInt calls above must not have created the key: reading with a default stores nothing.
    EXPECT_FALSE(Prefs::HasKey("coin"));
}

TEST_F(PrefsTest, ValuesSurviveSaveAndRestart) {
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int, so a
    // plain negated literal would have a wider type.
    Prefs::SetInt("coin", -2147483647 - 1);
    Prefs::SetInt("Lives_Available", 3);
    Prefs::SetFloat("volume", 0.1f);
    // If 3.0 came back from the file as an integer, GetFloat would treat it as another kind and
    // return its default.
    Prefs::SetFloat("whole", 3.0f);
    Prefs::SetString("Player_Nickname", "Хрюша \"豚\" 🐷");
    Prefs::SetString("empty", "");
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("coin"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetInt("Lives_Available", 5), 3);
    // An exact comparison, so the saved text must carry enough digits to give back the very same
    // float.
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("whole"), 3.0f) << "a whole float stays a float";
    EXPECT_EQ(Prefs::GetString("Player_Nickname"), "Хрюша \"豚\" 🐷");
    EXPECT_TRUE(Prefs::HasKey("empty"));
}

TEST_F(PrefsTest, UnsavedChangesAreNotOnDisk) {
    Prefs::SetInt("coin", 7);
    Restart();
    EXPECT_EQ(Prefs::GetInt("coin"), 0);
}

TEST_F(PrefsTest, KindsDoNotMix) {
    Prefs::SetInt("k", 2);
    // Numbers are not converted between kinds: the stored int 2 read as a float yields the
    // caller's -1. Setting the key again with another kind replaces the old value.
    EXPECT_EQ(Prefs::GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("k", "d"), "d");
    Prefs::SetString("k", "text");
    EXPECT_EQ(Prefs::GetInt("k", 9), 9);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    // Saving an empty store must still write the file; otherwise "b" from the earlier save would
    // return after the restart.
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    LogCapture log;
    // The division gives infinity, which JSON cannot express, so the value is refused when set and
    // not when saved.
    Prefs::SetFloat("f", 1.0f / 0.0f);
    EXPECT_FALSE(Prefs::HasKey("f"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(PrefsTest, CorruptFileIsReportedAndSetAsideNotOverwritten) {
    // The problem text must appear in the log line. Unparsable text or a top level that is no
    // object loses everything, while a bad value loses just its own key.
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{\"coin\": 5,", "not valid JSON"},
        {"[1, 2]", "not an object"},
        {"{\"coin\": [5], \"gifts\": 3}", "\"coin\""},
        {"{\"coin\": 99999999999}", "\"coin\""},
        // Too large for a double: the parser's out_of_range, not its parse_error.
        {"{\"coin\": 1e999}", "not valid JSON"},
        // A double but no float: it would be saved back as null.
        {"{\"coin\": 1e300, \"gifts\": 3}", "\"coin\""},
    };
    for (const Case& c : cases) {
        WriteFile(c.text);
        Restart();
        // The capture starts after Restart and before the first read, because that read is what
        // loads the file and logs the error.
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("coin", -1), -1) << c.text;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.text;
        const std::string& line = log.lines()[0].text;
        EXPECT_NE(line.find((dir / "prefs.json").string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find("set aside"), std::string::npos) << line;
        if (std::string(c.text).find("gifts") != std::string::npos) {
            EXPECT_EQ(Prefs::GetInt("gifts"), 3) << "the readable keys are kept";
        }

        Prefs::SetInt("coin", 1);
        ASSERT_TRUE(Prefs::Save());
        Restart();
        EXPECT_EQ(Prefs::GetInt("coin"), 1) << "a fresh file replaces the set-aside one";
    }
    // The loop shares one folder, so the six cases must leave six copies, even when several are
    // set aside in quick succession.
    EXPECT_EQ(CorruptCopies(), 6) << "every bad file is kept";
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.path().filename().string().starts_with("prefs.json.corrupt-")) continue;
        const std::string text = *Files::ReadAll(entry.path());
        bool matched = false;
        // Compares whole contents, which shows that the bad files were moved unchanged and not
        // rewritten.
        for (const Case& c : cases) matched = matched || text == c.text;
        EXPECT_TRUE(matched) << text;
    }
}

TEST_F(PrefsTest, FailedSaveKeepsOldFileAndChanges) {
    Prefs::SetInt("coin", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("coin", 2);
    Files::SimulateWriteFailure(true);
    {
        LogCapture log;
        EXPECT_FALSE(Prefs::Save());
        EXPECT_TRUE(log.Contains("could not save"));
    }
    EXPECT_EQ(Prefs::GetInt("coin"), 2) << "the change stays in memory";
    Files::SimulateWriteFailure(false);
    // The file must still hold the old coin value 1; the refused save would have written 2.
    EXPECT_NE(Files::ReadAll(dir / "prefs.json")->find("1"), std::string::npos);
    // Nothing is set between the two saves, so a failed save must not count the change as written.
    ASSERT_TRUE(Prefs::Save()) << "the next save retries";
    Restart();
    EXPECT_EQ(Prefs::GetInt("coin"), 2);
}

TEST_F(PrefsTest, SaveCreatesTheDataFolder) {
    Files::SetDataFolder(dir / "new" / "folder");
    // Starts the store afresh for the new folder, which does not exist yet; Save has to create
    // both levels, as WriteAtomic alone refuses a missing folder.
    Prefs::Reset();
    Prefs::SetString("s", "v");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(fs::exists(dir / "new" / "folder" / "prefs.json"));
}
