/*
 * Checks the reminder plan from the arithmetic of repeating times up to showing it on the desktop.
 * The controller turns a fire time into a stored plan, and ShowDueReminder compares that plan with
 * the clock and passes a due reminder to the notification backend, here a fake that records
 * titles. Plan, shown occurrences and channel live in one file, so a second controller on the same
 * folder acts as a restart. Tests move `now` by hand, while scene frames drive the controller's
 * own check.
 */
#include "services/notification_plan.h"
#include "services/notifications_controller.h"

#include "engine/platform/desktop_notifications.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "service_test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class FakeDesktop final : public engine::NotificationBackend {
public:
    // Kept apart from the backend because the backend is handed over to DesktopNotifications,
    // while the test still needs to read the results and switch `answers`.
    struct Log {
        std::vector<std::string> shown;
        int closed = 0;
        bool answers = true;
    };
    explicit FakeDesktop(Log& log) : m_log(log) {}
    std::optional<std::uint32_t> Show(const engine::DesktopNotification& n, std::uint32_t) override {
        // An empty result stands for a desktop without a notification service, and nothing is
        // recorded in that case.
        if (!m_log.answers) return std::nullopt;
        m_log.shown.push_back(n.title);
        return 7u;
    }
    // The id is ignored and Show gives out the same one each time, so tests can tell that
    // something was withdrawn but not which notification.
    void Close(std::uint32_t) override { ++m_log.closed; }

private:
    Log& m_log;
};

constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kT0 = 1'800'000'000;

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DesktopNotifications::SetBackend(std::make_unique<FakeDesktop>(desktop));
        scene.MakeActive();
    }
    // The fake refers to `desktop` in this fixture, so it has to be removed before the fixture's
    // members are destroyed.
    void TearDown() override { engine::DesktopNotifications::SetBackend(nullptr); }
    // Adds one more controller to the scene at each call, and earlier ones stay there. The clock
    // is set before Start, so a time read during Start already comes from `now`.
    NotificationsController& Controller() {
        auto& c = scene.CreateGameObject("Notifications").AddComponent<NotificationsController>();
        c.clock = [this] { return now; };
        c.Start();
        return c;
    }
    // Sixty frames make one second of scene time. `now` does not move with them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0 / 60.0);
    }
    ServiceDataFolder folder;
    FakeDesktop::Log desktop;
    engine::Scene scene;
    std::int64_t now = kT0;
};

}  // namespace

TEST(ScheduledNotificationTest, OccurrencesRepeatDaily) {
    ScheduledNotification n;
    n.fireTime = kT0;
    n.repeatInterval = kDay;
    struct Case {
        // `latest` is empty when the first occurrence is still ahead. `next` has a value in each
        // case because the notification repeats.
        std::int64_t now, next;
        std::optional<std::int64_t> latest;
    };
    // An occurrence that falls exactly on `now` counts as both next and latest; one second later
    // next moves a day ahead. In the last row two whole days have passed and the third is one
    // second short, so latest is day 2 and next is day 3.
    for (const Case& c : std::vector<Case>{{kT0 - 1, kT0, std::nullopt},
                                           {kT0, kT0, kT0},
                                           {kT0 + 1, kT0 + kDay, kT0},
                                           {kT0 + kDay, kT0 + kDay, kT0 + kDay},
                                           {kT0 + 3 * kDay - 1, kT0 + 3 * kDay, kT0 + 2 * kDay}}) {
        EXPECT_EQ(n.NextOccurrence(c.now), c.next) << c.now - kT0;
        EXPECT_EQ(n.LatestOccurrence(c.now), c.latest) << c.now - kT0;
    }
}

TEST_F(NotificationsTest, TheChestReminderIsPlannedOnTheChannelAndKept) {
    NotificationsController& controller = Controller();
    controller.UpdatePlan(kT0 + 3600);
    // Read back from disk instead of from the controller, which proves that UpdatePlan saves
    // without a separate call.
    const NotificationPlan stored = NotificationPlan::Load(NotificationPlan::DefaultFile());
    ASSERT_EQ(stored.channels.size(), 1u);
    EXPECT_EQ(stored.channels[0].id, "MURLOAPP");
    EXPECT_EQ(stored.channels[0].name, "Default Channel");
    EXPECT_FALSE(stored.channels[0].enableVibration);
    ASSERT_EQ(stored.notifications.size(), 1u);
    const ScheduledNotification& n = stored.notifications[0];
    EXPECT_EQ(n.channel, "MURLOAPP");
    EXPECT_EQ(n.fireTime, kT0 + 3600);
    EXPECT_EQ(n.repeatInterval, kDay);
    EXPECT_EQ(n.smallIcon, "icon_small");
    EXPECT_EQ(n.largeIcon, "icon_big");
    EXPECT_EQ(n.badgeNumber, 1);
    EXPECT_FALSE(n.title.empty());
    // Comparing the whole JSON also covers the fields not checked one by one above.
    EXPECT_EQ(stored.ToJson(), controller.plan().ToJson()) << "the file round-trips";
}

TEST_F(NotificationsTest, OpeningTheChestAgainReplacesTheReminder) {
    NotificationsController& controller = Controller();
    controller.UpdatePlan(kT0 + 3600);
    now = kT0 + 600;
    // The new time is 600 + 3600 = 4200 seconds after kT0. The old reminder at 3600 must be gone,
    // or the player would be called back before the chest is ready.
    controller.UpdatePlan(now + 3600);
    const NotificationPlan stored = NotificationPlan::Load(NotificationPlan::DefaultFile());
    ASSERT_EQ(stored.notifications.size(), 1u);
    EXPECT_EQ(stored.notifications[0].fireTime, kT0 + 4200);
    EXPECT_EQ(stored.channels.size(), 1u) << "the channel is registered once";
}

TEST_F(NotificationsTest, ShownInTheBackgroundOncePerOccurrence) {
    NotificationsController& controller = Controller();
    controller.UpdatePlan(kT0 + 3600);
    now = kT0 + 3599;
    // One second before the fire time nothing is due; at the exact second it is.
    EXPECT_FALSE(controller.ShowDueReminder());
    now = kT0 + 3600;
    EXPECT_TRUE(controller.ShowDueReminder());
    EXPECT_FALSE(controller.ShowDueReminder()) << "the same occurrence is not shown twice";
    // `lastShown` blocks a single occurrence and not the reminder itself, so a day later there is
    // a new one to show.
    now += kDay;
    EXPECT_TRUE(controller.ShowDueReminder()) << "the next day's";
    EXPECT_EQ(desktop.shown.size(), 2u);

    // A restart remembers what was shown; coming back to the game withdraws the notification.
    NotificationsController& again = Controller();
    EXPECT_FALSE(again.ShowDueReminder());
    again.OnApplicationFocus(true);
    // A lower bound, because the number of close calls is not part of the rule being checked.
    EXPECT_GE(desktop.closed, 1);
}

TEST_F(NotificationsTest, OnlyTheBackgroundShowsReminders) {
    NotificationsController& controller = Controller();
    // Due at once, so focus is what holds the reminder back during the three seconds of frames
    // that follow.
    controller.UpdatePlan(kT0);
    for (int i = 0; i < 3; ++i) Frames(60);
    EXPECT_TRUE(desktop.shown.empty()) << "in front, the player sees the chest itself";
    scene.BroadcastApplicationFocus(false);
    Frames(2);
    EXPECT_EQ(desktop.shown.size(), 1u);
}

TEST_F(NotificationsTest, NoServiceMeansNothingShownAndNoError) {
    desktop.answers = false;
    NotificationsController& controller = Controller();
    controller.UpdatePlan(kT0);
    EXPECT_FALSE(controller.ShowDueReminder());
    // A failed attempt uses up the occurrence just as a successful one does. Without that, the
    // same reminder would stay due and be tried again at each check.
    EXPECT_EQ(controller.plan().notifications[0].lastShown, kT0) << "not asked again every second";
}

TEST_F(NotificationsTest, ACorruptPlanIsSetAsideNamedAndReplaced) {
    // Covers text that does not parse, a root that is not an object, a field of the wrong type,
    // and a value of the right type but out of range, since a negative interval cannot repeat.
    for (const std::string& bad : {std::string("{not json"), std::string("[1,2]"),
                                   std::string(R"({"notifications":[{"fireTime":"soon"}]})"),
                                   std::string(R"({"notifications":[{"repeatInterval":-5}]})")}) {
        WriteText(NotificationPlan::DefaultFile(), bad);
        // Must exist before Controller(), because the bad file is read and reported while the
        // controller starts.
        engine::LogCapture log;
        NotificationsController& controller = Controller();
        EXPECT_TRUE(log.Contains("notifications.json")) << bad;
        EXPECT_TRUE(controller.plan().notifications.empty());
        int asides = 0;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0 &&
                ReadText(entry.path()) == bad)
                ++asides;
        EXPECT_EQ(asides, 1) << bad;
        // The name is free again after the bad file was moved, so a new plan can be saved and
        // loaded under it.
        controller.UpdatePlan(kT0);
        EXPECT_EQ(NotificationPlan::Load(NotificationPlan::DefaultFile()).notifications.size(), 1u);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) fs::remove(entry.path());
    }
}

TEST_F(NotificationsTest, AFailedSaveKeepsTheOldPlanAndLogsOnce) {
    NotificationsController& controller = Controller();
    controller.UpdatePlan(kT0);
    const std::string before = ReadText(NotificationPlan::DefaultFile());
    engine::Files::SimulateWriteFailure(true);
    engine::LogCapture log;
    // Both saves fail: the file keeps kT0 while the plan in memory goes to kT0 + 10 and then kT0 +
    // 20, with one log line for the two.
    controller.UpdatePlan(kT0 + 10);
    controller.UpdatePlan(kT0 + 20);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(ReadText(NotificationPlan::DefaultFile()), before);
    EXPECT_EQ(controller.plan().notifications[0].fireTime, kT0 + 20) << "play goes on with the new plan";
}
