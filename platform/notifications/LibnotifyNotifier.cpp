/*
 * Shows desktop messages through libnotify, with the library calls made in tasks posted to
 * worker_, so the caller does not wait for the service. shown_ and started_ are used only inside
 * those tasks and need no lock; available_ is read on both sides and is atomic. libnotify is
 * started by the first Show, and the first failure turns the notifier off for good.
 */
#include "platform/notifications/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/notifications/ReminderTimers.h"

namespace platform::notifications {

namespace {

void Release(NotifyNotification* notification) { g_object_unref(G_OBJECT(notification)); }

}  // namespace

LibnotifyNotifier::LibnotifyNotifier() {
    if (!SessionBusExists()) {
        // Without this check GLib would try to launch a bus of its own.
        available_ = false;
        engine::Log::Info("Notifications: no session D-Bus; desktop notifications are not available");
    }
}

// Done as a task because shown_ belongs to the worker. The references go before notify_uninit.
LibnotifyNotifier::~LibnotifyNotifier() {
    // Messages stay on the desktop after the game closes; only our references go.
    worker_.Post([this] {
        for (auto& [id, notification] : shown_) Release(notification);
        shown_.clear();
        if (started_) notify_uninit();
    });
}

bool LibnotifyNotifier::SessionBusExists() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // With an error code, a missing path simply counts as no socket instead of throwing.
    std::error_code error;
    return runtime && *runtime && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", error);
}

bool LibnotifyNotifier::EnsureStarted() {
    if (!available_) return false;
    if (!started_) {
        if (!notify_init(std::string(ReminderTimers::kAppName).c_str())) {
            GiveUp("libnotify could not start");
            return false;
        }
        started_ = true;
    }
    return true;
}

void LibnotifyNotifier::GiveUp(const char* why) {
    // exchange returns the old value, so only the call that turns the notifier off logs a warning.
    if (!available_.exchange(false)) return;
    engine::Log::Warning("Notifications: desktop notifications are not available ({})", why);
}

void LibnotifyNotifier::Show(std::int32_t id, const Notification& notification, int importance) {
    if (!available_) return;
    // The notification is captured by copy, since the caller's object may be gone when the task
    // runs. Availability is tested again inside, as an earlier task may have given up meanwhile.
    worker_.Post([this, id, notification, importance] {
        if (!EnsureStarted()) return;
        if (auto old = shown_.find(id); old != shown_.end()) {
            notify_notification_close(old->second, nullptr);
            Release(old->second);
            shown_.erase(old);
        }
        std::string icon = engine::Files::PlainName(notification.smallIcon);
        NotifyNotification* shown = notify_notification_new(notification.title.c_str(), notification.text.c_str(),
                                                            icon.empty() ? nullptr : icon.c_str());
        // Importance 2 and below is shown as low urgency, 3 and above as normal.
        notify_notification_set_urgency(shown, importance < 3 ? NOTIFY_URGENCY_LOW : NOTIFY_URGENCY_NORMAL);
        notify_notification_set_hint_string(shown, "desktop-entry", std::string(ReminderTimers::kDesktopEntry).c_str());
        std::string image = engine::Files::PlainName(notification.largeIcon);
        if (!image.empty()) notify_notification_set_hint_string(shown, "image-path", image.c_str());
        GError* error = nullptr;
        if (!notify_notification_show(shown, &error)) {
            // The text is copied before the GError that owns it is freed.
            std::string why = error ? error->message : "the service refused the message";
            if (error) g_error_free(error);
            Release(shown);
            GiveUp(why.c_str());
            return;
        }
        // The map now owns the reference. It holds it until a Show or Close with the same id, or
        // the destructor, releases it, even if the user has dismissed the message.
        shown_[id] = shown;
    });
}

void LibnotifyNotifier::Close(std::int32_t id) {
    if (!available_) return;
    worker_.Post([this, id] {
        // Looked up inside the task, not in the caller, because a Show still in the queue may yet
        // add this id.
        auto it = shown_.find(id);
        if (it == shown_.end()) return;
        notify_notification_close(it->second, nullptr);
        Release(it->second);
        shown_.erase(it);
    });
}

}  // namespace platform::notifications
