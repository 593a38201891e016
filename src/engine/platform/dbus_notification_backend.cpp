// The freedesktop notification service (org.freedesktop.Notifications) over the session bus,
// spoken to directly with libdbus: one Notify call per notification, answered within a short
// timeout so a bus with no notification service costs the game a moment, never a hang.
#include "engine/platform/desktop_notifications.h"

#include "engine/core/log.h"

#include <cstdlib>

#ifdef GOBBLEHOG_HAS_DBUS
#include <dbus/dbus.h>
#endif

namespace engine {

#ifdef GOBBLEHOG_HAS_DBUS
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// Longest wait for a reply in Show(), in milliseconds; Close() does not wait for one.
constexpr int kReplyTimeoutMs = 500;

// Connects on the first Show() or Close() and keeps that private connection until destruction. A
// failed attempt is final: m_failed makes later calls return at once instead of trying the bus
// again.
class DbusNotificationBackend final : public NotificationBackend {
public:
    explicit DbusNotificationBackend(std::string address) : m_address(std::move(address)) {}
    ~DbusNotificationBackend() override {
        if (m_connection) {
            // A private connection must be closed by its owner before the last reference is
            // dropped; unref alone does not close it.
            dbus_connection_close(m_connection);
            dbus_connection_unref(m_connection);
        }
    }

    std::optional<std::uint32_t> Show(const DesktopNotification& n, std::uint32_t replacesId) override {
        DBusConnection* connection = Connection();
        if (!connection) return std::nullopt;
        DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
        if (!call) return std::nullopt;
        // libdbus takes each basic argument by address, and a string as the address of its char
        // pointer, hence these named locals of the exact wire types.
        const char* app = n.appName.c_str();
        const char* icon = n.icon.c_str();
        const char* summary = n.title.c_str();
        const char* body = n.body.c_str();
        const dbus_uint32_t replaces = replacesId;
        const dbus_int32_t expire = -1;  // the desktop's own default
        DBusMessageIter args, actions, hints;
        dbus_message_iter_init_append(call, &args);
        // The order of the appends is the signature of Notify, susssasa{sv}i, so arguments cannot
        // be reordered or left out. An append fails when memory runs out, and the && chain then
        // skips the rest.
        bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                  dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
        // The actions and the hints are sent empty, but each array must still be opened and closed
        // to be present in the message.
        ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
             dbus_message_iter_close_container(&args, &actions);
        ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
             dbus_message_iter_close_container(&args, &hints);
        ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
        if (!ok) {
            dbus_message_unref(call);
            return std::nullopt;
        }
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, call, kReplyTimeoutMs, &error);
        // Sending does not take over our reference, so the call is released whether or not a reply
        // came.
        dbus_message_unref(call);
        // An error reply from the bus or the service also arrives here as null with error filled
        // in, just like a timeout.
        if (!reply) {
            ReportOnce(error.message ? error.message : "no answer");
            dbus_error_free(&error);
            return std::nullopt;
        }
        dbus_uint32_t id = 0;
        // A reply without a leading uint32 makes this false and fills error; freeing an error that
        // was never set is harmless.
        const bool read = dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        dbus_message_unref(reply);
        dbus_error_free(&error);
        if (!read) return std::nullopt;
        // An answer re-arms ReportOnce(), so a later outage is logged again.
        m_reported = false;
        return id;
    }

    void Close(std::uint32_t id) override {
        DBusConnection* connection = Connection();
        if (!connection) return;
        DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "CloseNotification");
        if (!call) return;
        const dbus_uint32_t value = id;
        if (dbus_message_append_args(call, DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID)) {
            // The null serial pointer means no reply is tracked. The flush pushes the queued
            // message out now, since nothing here runs a loop that would send it later.
            dbus_connection_send(connection, call, nullptr);
            dbus_connection_flush(connection);
        }
        dbus_message_unref(call);
    }

private:
    DBusConnection* Connection() {
        // After a failure m_connection is null, so callers get null without a second attempt.
        if (m_connection || m_failed) return m_connection;
        DBusError error;
        dbus_error_init(&error);
        m_connection = dbus_connection_open_private(m_address.c_str(), &error);
        // A private connection has to register with the bus before it can send ordinary calls. One
        // that opens but cannot register is torn down, so m_connection is either registered or
        // null.
        if (m_connection && !dbus_bus_register(m_connection, &error)) {
            dbus_connection_close(m_connection);
            dbus_connection_unref(m_connection);
            m_connection = nullptr;
        }
        if (!m_connection) {
            m_failed = true;
            // The text belongs to error, so it must be used before dbus_error_free() below.
            ReportOnce(error.message ? error.message : "cannot connect");
        } else {
            // Keeps libdbus from ending the process when the bus goes away.
            dbus_connection_set_exit_on_disconnect(m_connection, false);
        }
        dbus_error_free(&error);
        return m_connection;
    }
    void ReportOnce(const char* why) {
        if (m_reported) return;
        m_reported = true;
        Log::Info("Notifications: the desktop's notification service does not answer ({})", why);
    }

    std::string m_address;
    DBusConnection* m_connection = nullptr;
    bool m_failed = false;
    bool m_reported = false;
};

}  // namespace
#endif

// The address is not tried here: a bus that cannot be reached shows up later as a failed Show(),
// not as a null backend.
std::unique_ptr<NotificationBackend> DesktopNotifications::MakeDefaultBackend() {
#ifdef GOBBLEHOG_HAS_DBUS
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return std::make_unique<DbusNotificationBackend>(address);
#endif
    return nullptr;
}

}  // namespace engine
