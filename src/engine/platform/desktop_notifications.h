#pragma once
// Desktop notifications: a short message shown by the desktop's own notification service while
// the game is not in front. The backend is chosen on first use: the freedesktop notification
// service over the session D-Bus when the environment names a session bus, otherwise none. With
// none, or with a bus where no notification service answers, Show() does nothing and says so:
// the game never depends on a notification having been seen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct DesktopNotification {
    std::string appName;
    std::string title;
    std::string body;
    /// An icon name of the desktop's theme or an absolute file path; may be empty.
    std::string icon;
};

class NotificationBackend {
public:
    virtual ~NotificationBackend() = default;
    /// Shows the notification, replacing the one with `replacesId` (0: none); the desktop's id of
    /// the shown notification, or nothing when no service answered.
    virtual std::optional<std::uint32_t> Show(const DesktopNotification& notification, std::uint32_t replacesId) = 0;
    virtual void Close(std::uint32_t id) = 0;
};

class DesktopNotifications {
public:
    /// Shows (or replaces) the game's notification; false when nothing answered.
    static bool Show(const DesktopNotification& notification);
    /// Withdraws the game's notification, when one is shown.
    static void Close();
    /// Replaces the backend (tests); nullptr means none.
    static void SetBackend(std::unique_ptr<NotificationBackend> backend);
    /// The D-Bus backend when $DBUS_SESSION_BUS_ADDRESS names a bus, else nullptr. A bus is
    /// never started for us.
    static std::unique_ptr<NotificationBackend> MakeDefaultBackend();
};

}  // namespace engine
