// LibnotifyNotifier: desktop messages through the freedesktop notification
// service on the session D-Bus, by libnotify. With no session bus (CI, a
// headless run) it says so once and shows nothing. libnotify may block on the
// bus, so every call to it runs on the notifier's own thread.
#pragma once

#include <atomic>
#include <map>

#include "platform/SerialWorker.h"
#include "platform/notifications/DesktopNotifier.h"

typedef struct _NotifyNotification NotifyNotification;

namespace platform::notifications {

class LibnotifyNotifier final : public DesktopNotifier {
public:
    LibnotifyNotifier();
    ~LibnotifyNotifier() override;

    // Whether the environment names a session bus at all.
    static bool SessionBusExists();

    void Show(std::int32_t id, const Notification& notification, int importance) override;
    void Close(std::int32_t id) override;
    bool Available() const override { return available_; }

private:
    // On the worker thread only.
    bool EnsureStarted();
    void GiveUp(const char* why);

    std::atomic<bool> available_{true};
    bool started_ = false;
    std::map<std::int32_t, NotifyNotification*> shown_;
    // Last, so it stops (running its queued jobs) while the fields above still live.
    platform::SerialWorker worker_;
};

}  // namespace platform::notifications
