#pragma once
// The local notifications the game has scheduled, kept as <data folder>/notifications.json so a
// reminder outlives the run that planned it. Times are seconds since the Unix epoch (UTC).
//
// The file is replaced atomically. One that cannot be read as a plan is reported with its name
// and what is wrong, set aside (notifications.json.corrupt-<time>) and never overwritten; the
// game goes on with an empty plan.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::string importance = "High";
    bool showBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
};

struct ScheduledNotification {
    std::string channel;
    std::string title;
    std::string smallIcon;
    std::string largeIcon;
    std::int32_t badgeNumber = 1;
    bool autoCancel = true;
    std::int64_t fireTime = 0;
    /// Seconds between repeats; 0 shows it once.
    std::int64_t repeatInterval = 0;
    /// The occurrence last shown on the desktop (0: none yet).
    std::int64_t lastShown = 0;

    /// The first occurrence at or after `now`.
    std::int64_t NextOccurrence(std::int64_t now) const;
    /// The latest occurrence at or before `now`, or nothing before the first.
    std::optional<std::int64_t> LatestOccurrence(std::int64_t now) const;
};

struct NotificationPlan {
    static constexpr const char* FILE_NAME = "notifications.json";

    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> notifications;

    static std::filesystem::path DefaultFile();
    std::string ToJson() const;
    /// The plan in the text, or nothing with `error` naming the field that is wrong.
    static std::optional<NotificationPlan> FromJson(const std::string& text, std::string& error);
    /// A missing file is an empty plan; a bad one is set aside (see above). `mustNotOverwrite`
    /// is set when a bad file could not be set aside: saving would then destroy it.
    static NotificationPlan Load(const std::filesystem::path& file, bool* mustNotOverwrite = nullptr);
    /// False (error says why, file first) when the file could not be written; the old file is
    /// then intact.
    bool Save(const std::filesystem::path& file, std::string& error) const;
};
