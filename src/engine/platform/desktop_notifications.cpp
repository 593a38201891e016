/*
 * Keeps one notification per process: each successful Show() stores the id that the next one
 * replaces and Close() withdraws.
 */
#include "engine/platform/desktop_notifications.h"

#include "engine/core/log.h"

namespace engine {

namespace {
struct State {
    bool chosen = false;
    std::unique_ptr<NotificationBackend> backend;
    std::uint32_t shownId = 0;
};
State& state() {
    static State s;
    return s;
}
NotificationBackend* Backend() {
    State& s = state();
    // The flag, not a null backend, records the choice, so "none" is not looked up again.
    if (!s.chosen) {
        s.chosen = true;
        s.backend = DesktopNotifications::MakeDefaultBackend();
    }
    return s.backend.get();
}
}  // namespace

bool DesktopNotifications::Show(const DesktopNotification& notification) {
    NotificationBackend* backend = Backend();
    if (!backend) return false;
    const auto id = backend->Show(notification, state().shownId);
    // A failed call keeps the old id, so Close() can still withdraw the earlier notification.
    if (!id) return false;
    state().shownId = *id;
    return true;
}

void DesktopNotifications::Close() {
    State& s = state();
    if (s.shownId == 0 || !s.backend) return;
    s.backend->Close(s.shownId);
    s.shownId = 0;
}

void DesktopNotifications::SetBackend(std::unique_ptr<NotificationBackend> backend) {
    State& s = state();
    s.chosen = true;
    s.backend = std::move(backend);
    // Ids belong to the backend that issued them.
    s.shownId = 0;
}

}  // namespace engine
