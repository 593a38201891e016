/*
 * Works out when a scheduled notification falls due, and turns the plan into JSON text and back.
 * Load reads the file and hands its text to FromJson, which accepts a whole plan or none of it; a
 * file that fails either step is moved aside and an empty plan comes back. Save writes the text
 * ToJson makes, so the field names in ToJson and FromJson must match: a name changed on one side
 * reads as a missing field and falls back to its default without an error.
 */
#include "services/notification_plan.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

std::int64_t ScheduledNotification::NextOccurrence(std::int64_t now) const {
    // Without repeats the answer is fireTime even when that has passed, so the result can lie
    // before now.
    if (now <= fireTime || repeatInterval <= 0) return fireTime;
    // Adding repeatInterval - 1 makes the integer division round up. With fireTime 100, an
    // interval of 60 and now 130, (30 + 59) / 60 is 1 and the result 160; at now 160 it is still
    // 160, because an occurrence at this very second counts.
    const std::int64_t periods = (now - fireTime + repeatInterval - 1) / repeatInterval;
    return fireTime + periods * repeatInterval;
}

std::optional<std::int64_t> ScheduledNotification::LatestOccurrence(std::int64_t now) const {
    if (now < fireTime) return std::nullopt;
    if (repeatInterval <= 0) return fireTime;
    // Here the division rounds down: with fireTime 100, an interval of 60 and now 230, 130 / 60 is
    // 2, which gives 220.
    return fireTime + (now - fireTime) / repeatInterval * repeatInterval;
}

fs::path NotificationPlan::DefaultFile() { return engine::Files::DataFolder() / FILE_NAME; }

std::string NotificationPlan::ToJson() const {
    json root;
    root["channels"] = json::array();
    for (const NotificationChannel& c : channels)
        root["channels"].push_back({{"id", c.id},
                                    {"name", c.name},
                                    {"description", c.description},
                                    {"importance", c.importance},
                                    {"showBadge", c.showBadge},
                                    {"enableLights", c.enableLights},
                                    {"enableVibration", c.enableVibration}});
    root["notifications"] = json::array();
    for (const ScheduledNotification& n : notifications)
        root["notifications"].push_back({{"channel", n.channel},
                                         {"title", n.title},
                                         {"smallIcon", n.smallIcon},
                                         {"largeIcon", n.largeIcon},
                                         {"badgeNumber", n.badgeNumber},
                                         {"autoCancel", n.autoCancel},
                                         {"fireTime", n.fireTime},
                                         {"repeatInterval", n.repeatInterval},
                                         {"lastShown", n.lastShown}});
    // The replace handler writes U+FFFD in place of invalid UTF-8; the default one would throw,
    // and one bad title would keep the plan from being saved.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

namespace {
// Reads one field of the expected type; a missing field keeps the default.
template <class T>
bool Read(const json& object, const char* field, T& value, const std::string& where, std::string& error) {
    if (!object.contains(field)) return true;
    const json& node = object.at(field);
    // The type is checked first because get would throw on a string where a number is due.
    // Integers must be written as such: 60.0 is refused.
    const bool fits = [&] {
        if constexpr (std::is_same_v<T, bool>) return node.is_boolean();
        else if constexpr (std::is_integral_v<T>) return node.is_number_integer();
        else return node.is_string();
    }();
    if (!fits) {
        error = where + "." + field + ": wrong type";
        return false;
    }
    value = node.get<T>();
    return true;
}
}  // namespace

std::optional<NotificationPlan> NotificationPlan::FromJson(const std::string& text, std::string& error) {
    // With exceptions off, a syntax error yields a discarded value that can be tested.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "expected an object with channels and notifications";
        return std::nullopt;
    }
    NotificationPlan plan;
    for (const char* list : {"channels", "notifications"})
        if (root.contains(list) && !root.at(list).is_array()) {
            error = std::string(list) + ": expected an array";
            return std::nullopt;
        }
    // root is const, and there operator[] requires the key to exist, hence the contains test
    // before it.
    if (root.contains("channels"))
        for (std::size_t i = 0; i < root["channels"].size(); ++i) {
            const json& item = root["channels"][i];
            const std::string where = "channels[" + std::to_string(i) + "]";
            if (!item.is_object()) {
                error = where + ": expected an object";
                return std::nullopt;
            }
            NotificationChannel c;
            // The chain stops at the first field that fails, so error names that one, for example
            // "channels[0].id: wrong type".
            if (!Read(item, "id", c.id, where, error) || !Read(item, "name", c.name, where, error) ||
                !Read(item, "description", c.description, where, error) ||
                !Read(item, "importance", c.importance, where, error) ||
                !Read(item, "showBadge", c.showBadge, where, error) ||
                !Read(item, "enableLights", c.enableLights, where, error) ||
                !Read(item, "enableVibration", c.enableVibration, where, error))
                return std::nullopt;
            plan.channels.push_back(std::move(c));
        }
    if (root.contains("notifications"))
        for (std::size_t i = 0; i < root["notifications"].size(); ++i) {
            const json& item = root["notifications"][i];
            const std::string where = "notifications[" + std::to_string(i) + "]";
            if (!item.is_object()) {
                error = where + ": expected an object";
                return std::nullopt;
            }
            ScheduledNotification n;
            if (!Read(item, "channel", n.channel, where, error) || !Read(item, "title", n.title, where, error) ||
                !Read(item, "smallIcon", n.smallIcon, where, error) ||
                !Read(item, "largeIcon", n.largeIcon, where, error) ||
                !Read(item, "badgeNumber", n.badgeNumber, where, error) ||
                !Read(item, "autoCancel", n.autoCancel, where, error) ||
                !Read(item, "fireTime", n.fireTime, where, error) ||
                !Read(item, "repeatInterval", n.repeatInterval, where, error) ||
                !Read(item, "lastShown", n.lastShown, where, error))
                return std::nullopt;
            if (n.repeatInterval < 0) {
                error = where + ".repeatInterval: must not be negative";
                return std::nullopt;
            }
            plan.notifications.push_back(std::move(n));
        }
    return plan;
}

NotificationPlan NotificationPlan::Load(const fs::path& file, bool* mustNotOverwrite) {
    // Cleared first so that an old value of the caller's does not survive a good load.
    if (mustNotOverwrite) *mustNotOverwrite = false;
    std::error_code ec;
    if (!fs::exists(file, ec)) return {};
    std::string error;
    // Reading and parsing write their failure into the same error, which the log line below
    // reports.
    const auto text = engine::Files::ReadAll(file, &error);
    if (text) {
        if (auto plan = FromJson(*text, error)) return std::move(*plan);
    }
    std::string asideError;
    const auto aside = engine::Files::SetAside(file, &asideError);
    if (!aside && mustNotOverwrite) *mustNotOverwrite = true;
    engine::Log::Problem(engine::LogLevel::Error, "{}: {}; the notification plan starts empty ({})", file.string(),
                         error, aside ? "the file is kept as " + aside->filename().string() : asideError);
    return {};
}

bool NotificationPlan::Save(const fs::path& file, std::string& error) const {
    std::string why;
    // The folder must exist before the file can be written. When creating it fails the write is
    // skipped, so why holds the reason of the step that failed.
    if (!engine::Files::CreateFolder(file.parent_path(), &why) || !engine::Files::WriteAtomic(file, ToJson(), &why)) {
        error = file.string() + ": " + why;
        return false;
    }
    return true;
}
