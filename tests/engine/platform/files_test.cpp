/*
 * Exercises the static Files functions on a real folder: choosing the default data folder, atomic
 * writes and reads, setting bad files aside, sweeping leftover temporaries and probing whether a
 * folder can be written. Apart from the pure path test, each test runs in a fixture that makes a
 * new folder under /tmp and deletes it afterwards. Files holds its folder override and its
 * simulated-failure switch for the whole process, so teardown resets both before the next test can
 * see them. Counting the entries left in the folder is how the tests notice stray temporary files.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/gobblehog-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // GoogleTest runs the teardown even when an ASSERT ended the test early, so the switch
        // does not stay on after a failure.
        Files::SimulateWriteFailure(false);
        Files::SetDataFolder({});
        fs::remove_all(dir);
    }
    int FileCount() const {
        return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
    }
    fs::path dir;
};

}  // namespace

TEST(FilesFolder, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative first argument counts as absent: "relative/data" with home "/home/p"
    // gives the path below /home/p/.local/share.
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/gobblehog"},
        {nullptr, "/home/p", "/home/p/.local/share/gobblehog"},
        {"", "/home/p", "/home/p/.local/share/gobblehog"},
        {"relative/data", "/home/p", "/home/p/.local/share/gobblehog"},
    };
    for (const Case& c : cases) EXPECT_EQ(Files::DefaultDataFolder(c.xdg, c.home), fs::path(c.expected)) << c.expected;
}

TEST_F(FilesTest, OverrideWinsAndEmptyRestoresDefault) {
    Files::SetDataFolder(dir);
    EXPECT_EQ(Files::DataFolder(), dir);
    Files::SetDataFolder({});
    // The default depends on the environment of the machine, so the test can just check that the
    // override is gone.
    EXPECT_NE(Files::DataFolder(), dir);
}

TEST_F(FilesTest, WriteThenReadRoundTripsBytes) {
    const std::string text = "{\"name\": \"Свинка 豚\"}\n";
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(dir / "a.json", text, &error)) << error;
    EXPECT_EQ(Files::ReadAll(dir / "a.json"), text);
    // The replacement is shorter than the first text, so bytes left from the old content would
    // show up in the next read.
    ASSERT_TRUE(Files::WriteAtomic(dir / "a.json", "second", &error)) << error;
    EXPECT_EQ(Files::ReadAll(dir / "a.json"), "second");
    EXPECT_EQ(FileCount(), 1) << "no temporary file is left behind";
}

TEST_F(FilesTest, FailedWriteLeavesOldFileIntact) {
    ASSERT_TRUE(Files::WriteAtomic(dir / "a.json", "old"));
    Files::SimulateWriteFailure(true);
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(dir / "a.json", "new", &error));
    // Looks for the switch's own wording, so that a real disk error cannot pass for the simulated
    // one.
    EXPECT_NE(error.find("simulated"), std::string::npos);
    EXPECT_EQ(Files::ReadAll(dir / "a.json"), "old");
    EXPECT_EQ(FileCount(), 1) << "the temporary file is removed";
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsWithReason) {
    std::string error;
    // WriteAtomic does not create parent folders; it reports the failure through the error text
    // instead.
    EXPECT_FALSE(Files::WriteAtomic(dir / "missing" / "a.json", "x", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_FALSE(Files::ReadAll(dir / "missing" / "a.json", &error));
}

TEST_F(FilesTest, SetAsideKeepsEveryBadCopy) {
    // Both rounds set aside the same name within moments, so the second copy must get a name of
    // its own. A final count of 2 with p.json gone shows that neither copy replaced the other.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Files::WriteAtomic(dir / "p.json", "bad" + std::to_string(i)));
        const auto aside = Files::SetAside(dir / "p.json");
        ASSERT_TRUE(aside);
        EXPECT_NE(aside->filename().string().find("p.json.corrupt-"), std::string::npos);
        EXPECT_EQ(Files::ReadAll(*aside), "bad" + std::to_string(i));
    }
    EXPECT_FALSE(fs::exists(dir / "p.json"));
    EXPECT_EQ(FileCount(), 2);
}

namespace {
// A failed ASSERT here leaves just this helper; the calling test is marked failed but runs on.
void Touch(const fs::path& path) { ASSERT_TRUE(Files::WriteAtomic(path, "left over")); }
std::string TemporaryOf(const fs::path& dir, const std::string& target, long pid, const std::string& tail) {
    return (dir / (target + ".tmp-" + std::to_string(pid) + "-" + tail)).string();
}
}  // namespace

// A process that always runs with the same id (a container) meets the temporary files its
// killed predecessor left, under the names it would pick itself.
TEST_F(FilesTest, LeftoverTemporariesOfThisProcessIdNeitherBlockWritesNorSurviveASweep) {
    const long self = static_cast<long>(::getpid());
    // Occupies the names numbered 0 to 63 under this process id. The write must still succeed, and
    // the sweep must count all 64 although their process id is alive, leaving prefs.json alone.
    for (int n = 0; n < 64; ++n) Touch(TemporaryOf(dir, "prefs.json", self, std::to_string(n)));
    ASSERT_TRUE(Files::WriteAtomic(dir / "prefs.json", "{}"));
    EXPECT_EQ(*Files::ReadAll(dir / "prefs.json"), "{}");
    EXPECT_EQ(Files::SweepStaleTemporaries(dir), 64);
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(FilesTest, SweepRemovesOnlyTemporariesOfWritersThatAreGone) {
    // A swept name needs a target, a numeric process id and a writer that is gone or is this
    // process. "x.tmp-12ab-3" fails on the id and ".tmp-99999999-1" on the empty target, so two of
    // the eight files go.
    struct Case {
        std::string name;
        bool removed;
    };
    // Process 1 always lives; a pid beyond the kernel's limit never does.
    const Case cases[] = {
        {"prefs.json.tmp-1-00ff", false},
        {"prefs.json.tmp-99999999-00ff", true},
        {"gameData.json.tmp-" + std::to_string(::getpid()) + "-7", true},
        {"prefs.json", false},
        {"prefs.json.corrupt-20260101-000000", false},
        {"notes.tmp-", false},
        {"x.tmp-12ab-3", false},
        {".tmp-99999999-1", false},
    };
    for (const Case& c : cases) Touch(dir / c.name);
    EXPECT_EQ(Files::SweepStaleTemporaries(dir), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_EQ(Files::SweepStaleTemporaries(dir / "absent"), 0);
}

TEST_F(FilesTest, WritableFolderCheckNamesThePathItRejects) {
    ASSERT_TRUE(Files::WriteAtomic(dir / "plain.txt", "x"));
    struct Case {
        fs::path folder;
        bool writable;
    };
    const Case cases[] = {
        {dir, true},                                 // an existing folder
        {dir / "new" / "deeper", true},              // missing folders are made
        {dir / "plain.txt", false},                  // a file, not a folder
        {dir / "plain.txt" / "under", false},        // cannot be created below a file
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Files::CheckWritableFolder(c.folder, &error), c.writable) << c.folder;
        if (c.writable) {
            EXPECT_TRUE(fs::is_directory(c.folder));
            EXPECT_FALSE(fs::exists(c.folder / ".write-probe")) << "the probe is removed";
        } else {
            // rfind with start 0 can match only at the very beginning, so a result of 0 means the
            // message starts with the rejected path.
            EXPECT_EQ(error.rfind(c.folder.string(), 0), 0u) << error;
        }
    }
}
