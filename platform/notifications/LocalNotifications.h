// LocalNotifications: the game's local reminders on this desktop build. The
// schedule (ids, replace by id, cancel, status) lives in the data folder; a due
// message is shown on the desktop and handed to the subscribers while the game
// runs, and a per-user timer shows it when the game is closed.
//
// Main thread only. Call Poll once a frame: it delivers what came due, starts
// and stops the timers the last calls asked for, and saves the schedule in the
// background. A send and a cancel within the same frame start no timer at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/SerialWorker.h"
#include "platform/notifications/DesktopNotifier.h"
#include "platform/notifications/Notification.h"
#include "platform/notifications/NotificationSchedule.h"
#include "platform/notifications/ReminderTimers.h"

namespace platform::notifications {

class LocalNotifications {
public:
    using ClockFunction = std::function<Clock::time_point()>;
    using ReceivedHandler = std::function<void(const ReceivedNotification&)>;

    struct Parts {
        // Where the schedule is kept; empty makes a service that is unavailable.
        std::filesystem::path dataFolder;
        ClockFunction clock;
        std::unique_ptr<DesktopNotifier> desktop;
        ReminderTimers::Options timers;
        // Whether the game was started by a click on a reminder (kFromNotificationFlag).
        bool openedFromNotification = false;
    };

    // The desktop build: libnotify, systemd timers started with
    // WebOpener::StartDetached, the system clock. `gamePath` is the game's
    // absolute executable path, started when a reminder is clicked.
    static std::unique_ptr<LocalNotifications> ForDesktop(const std::filesystem::path& dataFolder,
                                                          const std::string& gamePath, bool openedFromNotification);

    explicit LocalNotifications(Parts parts);
    // Starts and stops the timers still asked for and writes the schedule.
    ~LocalNotifications();
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    static constexpr std::string_view kFromNotificationFlag = ReminderTimers::kFromNotificationFlag;

    // Registers or updates a channel; sending needs a registered channel.
    void RegisterChannel(const Channel& channel);
    // Sends on a channel and returns the new id, or -1 (with a warning) when the
    // channel is unknown or the service unavailable.
    std::int32_t Send(const Notification& notification, std::string_view channel);
    // Sends under `id` (at least 1), replacing whatever had that id: a pending
    // one moves to the new fire time. False, with a warning, when refused.
    bool SendWithId(const Notification& notification, std::string_view channel, std::int32_t id);

    NotificationStatus Status(std::int32_t id) const;
    // Pending or shown, the message is gone and its id reads as unknown.
    void Cancel(std::int32_t id);
    void CancelAll();
    // Only the messages already delivered; pending ones stay.
    void CancelAllDisplayed();

    bool WasOpenedFromNotification() const { return openedFromNotification_; }
    // The service's clock: fire times are counted from it.
    Clock::time_point Now() const { return clock_(); }

    // The handler hears of every message that comes due while the game runs,
    // from Poll. Returns a token for Unsubscribe.
    int Subscribe(ReceivedHandler handler);
    void Unsubscribe(int token);

    void Poll();

private:
    bool Available() const { return !dataFolder_.empty(); }
    int ImportanceOf(const std::string& channel) const;
    void Place(std::int32_t id, const Notification& notification, std::string_view channel);
    void Remove(std::int32_t id);
    void SyncTimers();
    void Save();
    void ReportWhenNothingShows();

    std::filesystem::path dataFolder_;
    ClockFunction clock_;
    std::unique_ptr<DesktopNotifier> desktop_;
    ReminderTimers timers_;
    bool openedFromNotification_;
    NotificationSchedule schedule_;
    std::map<std::string, Channel, std::less<>> channels_;
    std::map<int, ReceivedHandler> handlers_;
    int nextToken_ = 1;
    // Timers of removed or replaced messages, stopped at the next Poll.
    std::vector<std::pair<std::int32_t, std::int64_t>> timersToStop_;
    bool dirty_ = false;
    bool reportedNothingShows_ = false;
    platform::SerialWorker writer_;
};

}  // namespace platform::notifications
