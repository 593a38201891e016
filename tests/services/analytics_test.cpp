/*
 * Checks how analytics events travel from the manager to a service, how the file log stores them,
 * and how app events pause the game. The manager tests plug in a recording service through the
 * dependency check, call Start, wait for the answer, and then read back what was sent. Opening
 * counts live in persisted keys, so they carry over between managers started within one test. The
 * log tests write real files in a data folder and look at rotation, escaping and failed writes.
 * The last tests drive the visibility callback by hand and count activations.
 */
#include "services/analytics_log.h"
#include "services/analytics_manager.h"
#include "services/app_events_analytics.h"

#include "engine/core/time.h"

#include "core/persisted_keys.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "service_test_support.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <thread>

namespace fs = std::filesystem;
using Event = AnalyticsManager::Event;

namespace {

// Holds its own copy of the name, because LogEvent receives a string_view that need not outlive
// the call.
struct Sent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class RecordingService final : public IAnalyticsService {
public:
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        sent.push_back({std::string(name), parameters});
    }
    std::vector<Sent> sent;
};

// Members are destroyed in reverse order, so the scene and its managers go before the data folder
// they were started with.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    // Adds a new manager to the shared scene and returns only after the start check has been
    // answered. With a working service the start events are therefore already recorded, and tests
    // that count later events clear the recorder first. Passing false makes the check return null
    // with a status text, as a service that cannot start would.
    AnalyticsManager& StartManager(bool serviceAnswers = true) {
        scene.MakeActive();
        AnalyticsManager& manager = scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
        // The check runs on another thread, so the lambda holds its own shared pointer to the
        // recorder instead of reaching it through the fixture.
        auto service = recording;
        manager.dependencyCheck = [service, serviceAnswers](std::string& status) -> std::shared_ptr<IAnalyticsService> {
            status = serviceAnswers ? "Available" : "UnavailableOther";
            return serviceAnswers ? service : nullptr;
        };
        manager.Start();
        manager.WaitForStartCheck();
        return manager;
    }
    ServiceDataFolder folder;
    engine::Scene scene;
    std::shared_ptr<RecordingService> recording = std::make_shared<RecordingService>();
};

}  // namespace

TEST_F(AnalyticsManagerTest, StartSendsPingAndCountsOpenings) {
    StartManager();
    ASSERT_EQ(recording->sent.size(), 2u);
    EXPECT_EQ(recording->sent[0].name, "Analytics_Ping");
    EXPECT_EQ(recording->sent[1].name, "Open_App_1");
    EXPECT_EQ(PersistedKeys::AnalyticOpenApp.Get(), 1);

    // The event name is built from the stored count after it is raised: with 2 stored, the next
    // start sends Open_App_3 and leaves 3 behind.
    PersistedKeys::AnalyticOpenApp.Set(2);
    recording->sent.clear();
    StartManager();
    ASSERT_EQ(recording->sent.size(), 2u);
    EXPECT_EQ(recording->sent[1].name, "Open_App_3");
    EXPECT_EQ(PersistedKeys::AnalyticOpenApp.Get(), 3);
}

TEST_F(AnalyticsManagerTest, TheBackgroundCheckTouchesOnlyItsAnswer) {
    // The answer arrives off the main thread; the stored count changes only once the main thread
    // takes it (here, the frame's Update).
    scene.MakeActive();
    // Set up by hand rather than with StartManager, which waits for the answer and would hide the
    // state between Start and the wait.
    AnalyticsManager& manager = scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
    std::thread::id checkThread;
    auto service = recording;
    manager.dependencyCheck = [&checkThread, service](std::string&) -> std::shared_ptr<IAnalyticsService> {
        checkThread = std::this_thread::get_id();
        return service;
    };
    manager.Start();
    EXPECT_FALSE(manager.IsReady());
    // Holds even if the background check has already finished, because its answer has not been
    // taken on this thread yet.
    EXPECT_EQ(PersistedKeys::AnalyticOpenApp.Get(), 0);
    // Joining up with the check here also makes it sound to read checkThread below, which the
    // other thread writes.
    manager.WaitForStartCheck();
    EXPECT_NE(checkThread, std::this_thread::get_id());
    EXPECT_TRUE(manager.IsReady());
    EXPECT_EQ(PersistedKeys::AnalyticOpenApp.Get(), 1);
}

// Three ways to lose an event: the manager was never started, its service failed to start, or the
// event has no table entry. In each case nothing reaches the recorder and the log says why.
TEST_F(AnalyticsManagerTest, EventsBeforeTheServiceOrUnknownAreDropped) {
    engine::LogCapture log;
    scene.MakeActive();
    AnalyticsManager& early = scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
    early.LogEvent(Event::StartTimeMode);
    EXPECT_TRUE(log.Contains("not initialised"));

    // Taken after the early manager's message, so the single extra line expected below covers the
    // failed start and both dropped events together.
    const std::size_t before = log.lines().size();
    AnalyticsManager& manager = StartManager(false);
    manager.LogEvent(Event::StartTimeMode);
    manager.LogEvent(Event::StartClassicMode);
    EXPECT_TRUE(recording->sent.empty());
    EXPECT_TRUE(log.Contains("UnavailableOther"));
    EXPECT_EQ(log.lines().size(), before + 1) << "a service that cannot start is reported once";
    EXPECT_EQ(PersistedKeys::AnalyticOpenApp.Get(), 0) << "no start is counted without the service";

    AnalyticsManager& ready = StartManager();
    recording->sent.clear();
    ready.LogEvent(Event::Undefined);
    EXPECT_TRUE(recording->sent.empty());
    EXPECT_TRUE(log.Contains("not in the table"));
}

TEST_F(AnalyticsManagerTest, TableEventsCarryTheirParameters) {
    AnalyticsManager& manager = StartManager();
    recording->sent.clear();
    manager.LogEvent(Event::StartTimeMode);
    manager.LogEvent(Event::ImpressionBegin, std::string("x"));
    manager.LogEvent(Event::ImpressionEnd, std::string());
    // Both a message and a value are passed, yet neither is sent: the table entry decides which
    // parameters an event carries, not the caller.
    manager.LogEvent(Event::StartClassicMode, std::string("ignored"), 4);
    ASSERT_EQ(recording->sent.size(), 4u);
    EXPECT_EQ(recording->sent[0].name, "Start_time_mode");
    EXPECT_TRUE(recording->sent[0].parameters.empty());
    EXPECT_EQ(recording->sent[1].name, "Impression_Begin");
    ASSERT_EQ(recording->sent[1].parameters.size(), 1u);
    EXPECT_EQ(recording->sent[1].parameters[0].name, "Ads_Context");
    EXPECT_EQ(std::get<std::string>(recording->sent[1].parameters[0].value), "x");
    EXPECT_TRUE(recording->sent[2].parameters.empty()) << "an empty message sends no parameter";
    EXPECT_TRUE(recording->sent[3].parameters.empty()) << "the entry has neither message nor value";
}

// Parameters must come as total, message, then value. The second "menu" call sends Total 2,
// Context "menu" and Count 2, since both stored counters have been raised twice by then.
TEST_F(AnalyticsManagerTest, TotalsAndMessageValuesComeInOrder) {
    AnalyticsManager& manager = StartManager();
    AnalyticsManager::EventInfo info;
    info.eventName = "Custom";
    info.totalPrefsKey = "Custom_Total";
    info.messageParamName = "Context";
    info.messageValueParamName = "Count";
    // Ties a message text to the key of its own counter; a message without an entry here gets no
    // count unless the caller passes a value.
    info.messageValueIntPrefsKeys = {{"menu", "Custom_Menu_Count"}};
    manager.eventInfos[Event::PlayMySong] = info;
    recording->sent.clear();
    manager.LogEvent(Event::PlayMySong, std::string("menu"));
    manager.LogEvent(Event::PlayMySong, std::string("menu"));
    manager.LogEvent(Event::PlayMySong, std::string("shop"));
    // The value given by the caller fills the Count parameter, so 7 is sent although "shop" has no
    // stored counter.
    manager.LogEvent(Event::PlayMySong, std::string("shop"), 7);
    ASSERT_EQ(recording->sent.size(), 4u);
    const auto& second = recording->sent[1].parameters;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].name, "Total");
    EXPECT_EQ(std::get<std::int64_t>(second[0].value), 2);
    EXPECT_EQ(second[1].name, "Context");
    EXPECT_EQ(second[2].name, "Count");
    EXPECT_EQ(std::get<std::int64_t>(second[2].value), 2);
    EXPECT_EQ(recording->sent[2].parameters.size(), 2u) << "no stored count for 'shop'";
    EXPECT_EQ(std::get<std::int64_t>(recording->sent[3].parameters[2].value), 7);
}

namespace {
// The fixed clock gives each line the same timestamp, so line length depends only on the event and
// the size sums in the rotation test hold.
AnalyticsLog MakeLog(const fs::path& folder, std::uintmax_t maxBytes, int kept = 2) {
    fs::create_directories(folder);
    return AnalyticsLog(folder, maxBytes, kept, [] { return std::string("2026-01-02T03:04:05Z"); });
}
}  // namespace

TEST(AnalyticsLogTest, LinesAreJsonWithParametersInOrderAndPlayerTextEscaped) {
    // The name tries to break out of its string with quotes and a newline, and ends in a byte that
    // is not valid UTF-8. That byte must come back as the replacement character, EF BF BD.
    const std::string line = AnalyticsLog::Line("T", "Nick", {{"zeta", std::int64_t{3}},
                                                              {"name", std::string("Bob\",\"event\":\"x\n\xff")}});
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The ordered type keeps keys as written; the plain json type sorts them and would put "name"
    // before "zeta" whatever the log did.
    const auto parsed = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(parsed["event"], "Nick");
    EXPECT_EQ(parsed["params"].begin().key(), "zeta");
    EXPECT_EQ(parsed["params"]["name"], "Bob\",\"event\":\"x\n\xEF\xBF\xBD");
}

TEST(AnalyticsLogTest, RotatesAtTheSizeLimitKeepingTheNewestFiles) {
    ServiceDataFolder data;
    AnalyticsLog log = MakeLog(data.path() / "analytics", 200, 2);
    // The extra byte is the line break. Every event name below is three characters long, so each
    // line has this same size.
    const std::size_t lineBytes = AnalyticsLog::Line("2026-01-02T03:04:05Z", "E00", {}).size() + 1;
    const int perFile = static_cast<int>(200 / lineBytes);
    // Writes four files' worth while only three are kept. If two lines fitted in a file, E00 and
    // E01 would be dropped, E02 and E03 would end in the second rotated file, and E06 and E07 in
    // the current one.
    for (int i = 0; i < perFile * 4; ++i) log.LogEvent(fmt::format("E{:02}", i), {});
    for (const fs::path& file : {log.CurrentFile(), log.RotatedFile(1), log.RotatedFile(2)}) {
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_LE(fs::file_size(file), 200u) << file;
    }
    EXPECT_FALSE(fs::exists(log.RotatedFile(3)));
    // The newest events are in the current file, the older ones one file further each.
    EXPECT_NE(ReadText(log.CurrentFile()).find(fmt::format("E{:02}", perFile * 4 - 1)), std::string::npos);
    EXPECT_NE(ReadText(log.RotatedFile(2)).find(fmt::format("E{:02}", perFile)), std::string::npos);
    for (const std::string& line : ReadLines(log.RotatedFile(1))) EXPECT_NO_THROW(std::ignore = nlohmann::json::parse(line));
}

TEST(AnalyticsLogTest, AFullDiskLosesNoEarlierLineAndLogsOnce) {
    ServiceDataFolder data;
    const fs::path folder = data.path() / "analytics";
    // A limit of 1 MiB keeps rotation out of this test, so the current file changes only by the
    // rename below.
    AnalyticsLog log = MakeLog(folder, 1 << 20);
    log.LogEvent("Kept", {});
    const std::string before = ReadText(log.CurrentFile());
    // A file that takes nothing: /dev/full answers every write with "no space left".
    fs::rename(log.CurrentFile(), folder / "kept.jsonl");
    fs::create_symlink("/dev/full", log.CurrentFile());
    engine::LogCapture capture;
    log.LogEvent("Lost", {});
    log.LogEvent("Lost", {});
    // Two writes fail but only the first is reported, and the message names the file.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("events.jsonl"), std::string::npos);
    EXPECT_EQ(ReadText(folder / "kept.jsonl"), before);
    // Only "Kept" is counted; failed writes do not raise the number.
    EXPECT_EQ(log.linesWritten(), 1);
}

// A plain file already holds the folder's path, so the folder cannot be created. The check must
// answer null, name the path in its status and leave that file's content as it was.
TEST(AnalyticsLogTest, AnUnwritableFolderFailsTheStartCheckWithItsName) {
    ServiceDataFolder data;
    WriteText(data.path() / "analytics", "a file where the folder should be");
    std::string status;
    EXPECT_EQ(AnalyticsLog::CheckDependencies(status), nullptr);
    EXPECT_NE(status.find("analytics"), std::string::npos) << status;
    EXPECT_EQ(ReadText(data.path() / "analytics"), "a file where the folder should be");
}

namespace {
// Answers inside Init itself, so the activation count can be read as soon as Start returns. It
// keeps the visibility callback so the test can hide and show the game at will.
class CoveringAppEvents final : public IAppEventsService {
public:
    bool IsInitialized() const override { return false; }
    void Init(std::function<void(bool)> onInitialized, std::function<void(bool)> onVisibility) override {
        visibility = std::move(onVisibility);
        if (onInitialized) onInitialized(initSucceeds);
    }
    void ActivateApp() override { ++activations; }
    bool initSucceeds = true;
    int activations = 0;
    std::function<void(bool)> visibility;
};
}  // namespace

TEST(AppEventsAnalyticsTest, ActivatesAfterInitAndGivesBackTheTimeScaleItFound) {
    ServiceDataFolder data;
    engine::Scene scene;
    scene.MakeActive();
    // The visibility callback must work whether or not initialisation succeeded; only the
    // activation depends on success.
    for (const bool succeeds : {true, false}) {
        auto service = std::make_shared<CoveringAppEvents>();
        service->initSucceeds = succeeds;
        AppEventsAnalytics& app = scene.CreateGameObject("AppEvents").AddComponent<AppEventsAnalytics>();
        app.service = service;
        engine::LogCapture log;
        app.Start();
        EXPECT_EQ(service->activations, succeeds ? 1 : 0);
        ASSERT_TRUE(service->visibility);
        // Over a menu, where time stands still, the game must stay stopped afterwards.
        engine::Time::SetTimeScale(0.0f);
        // False means the game is covered and true that it is back. The scale was 0 before
        // covering, so 0 must return; resetting to 1 would set a stopped game running.
        service->visibility(false);
        service->visibility(true);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        engine::Time::SetTimeScale(1.0f);
        // The running case: 1 drops to 0 while covered and comes back as 1.
        service->visibility(false);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        service->visibility(true);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST(AppEventsAnalyticsTest, TheLocalServiceLogsEachActivation) {
    ServiceDataFolder data;
    LocalAppEvents local;
    // Both callbacks may be null here, and activations are still written to the default log file,
    // one line for each call.
    local.Init(nullptr, nullptr);
    local.ActivateApp();
    local.ActivateApp();
    const auto lines = ReadLines(AnalyticsLog::DefaultFolder() / AnalyticsLog::FILE_NAME);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"App_Activated\""), std::string::npos);
}
