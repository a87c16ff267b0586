/*
 * Keeps the game's reminders as a list of entries and brings the desktop, the systemd timers and
 * the saved file into line with it. Sending and cancelling change the entries at once but leave
 * timers and file alone: they queue old timers in timersToStop_ and set dirty_. Poll then shows
 * what is due, starts and stops timers, saves, and last calls the subscribers. The destructor
 * repeats the timer and save steps for calls made after the last Poll. An empty dataFolder_ marks
 * the service as unavailable.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Check.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/notifications/LibnotifyNotifier.h"

namespace platform::notifications {

std::unique_ptr<LocalNotifications> LocalNotifications::ForDesktop(const std::filesystem::path& dataFolder,
                                                                   const std::string& gamePath,
                                                                   bool openedFromNotification) {
    Parts parts;
    parts.dataFolder = dataFolder;
    parts.clock = [] { return Clock::now(); };
    parts.desktop = std::make_unique<LibnotifyNotifier>();
    // Filled by position, in the order of ReminderTimers::Options. The user session is looked for
    // once, here, so one that starts later is not noticed in this run.
    parts.timers = {&web::WebOpener::StartDetached, ReminderTimers::UserSessionRuns(), gamePath};
    parts.openedFromNotification = openedFromNotification;
    return std::make_unique<LocalNotifications>(std::move(parts));
}

LocalNotifications::LocalNotifications(Parts parts)
    : dataFolder_(std::move(parts.dataFolder)),
      clock_(std::move(parts.clock)),
      desktop_(std::move(parts.desktop)),
      timers_(std::move(parts.timers)),
      openedFromNotification_(parts.openedFromNotification) {
    // Clearing the folder makes Available() false, so sending, cancelling and Poll return before
    // they reach a missing clock or notifier.
    if (!SALON_CHECK(clock_ && desktop_)) dataFolder_.clear();
    if (!Available()) {
        engine::Log::Warning("Notifications: no data folder; local notifications are not available");
        return;
    }
    schedule_ = NotificationSchedule::Read(dataFolder_ / NotificationSchedule::kFileName);
    // What came due while the game was closed was shown by its timer, or missed;
    // either way it is not news to this run.
    Clock::time_point now = clock_();
    // Marked before the first Poll, these are neither shown nor reported by it. The timer serial
    // stays: a timer still in its grace can fire, and a later cancel can still stop it.
    for (ScheduledNotification& entry : schedule_.entries) {
        if (!entry.delivered && entry.notification.fireTime <= now) {
            entry.delivered = true;
            dirty_ = true;
        }
    }
}

LocalNotifications::~LocalNotifications() {
    if (!Available()) return;
    // Must come before Save: starting a timer sets the entry's serial and advances the counter,
    // and the next run needs both from the file.
    SyncTimers();
    Save();
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
    if (channel.id.empty()) {
        engine::Log::Warning("Notifications: a channel needs an id; not registered");
        return;
    }
    // Replaces the whole record. Pending messages take the new importance when the game shows
    // them; a timer already started keeps the old one.
    channels_[channel.id] = channel;
}

std::int32_t LocalNotifications::Send(const Notification& notification, std::string_view channel) {
    if (!Available()) return -1;
    if (!channels_.contains(channel)) {
        engine::Log::Warning("Notifications: no channel \"{}\" is registered; nothing sent", channel);
        return -1;
    }
    // The largest id serves as the mark that the counter is used up, so the last id handed out
    // here is 2147483646.
    if (schedule_.nextId == std::numeric_limits<std::int32_t>::max()) {
        engine::Log::Warning("Notifications: every id has been used; nothing sent");
        return -1;
    }
    std::int32_t id = schedule_.nextId;
    Place(id, notification, channel);
    return id;
}

bool LocalNotifications::SendWithId(const Notification& notification, std::string_view channel, std::int32_t id) {
    if (!Available()) return false;
    if (id < 1) {
        engine::Log::Warning("Notifications: id {} is not a notification's id; nothing sent", id);
        return false;
    }
    if (!channels_.contains(channel)) {
        engine::Log::Warning("Notifications: no channel \"{}\" is registered; nothing sent", channel);
        return false;
    }
    Place(id, notification, channel);
    return true;
}

// Adds an entry or overwrites the one with this id. The desktop message of a delivered one is
// closed now, but its timer is only queued under the old serial, before that is reset to 0. Serial
// 0 makes SyncTimers start a fresh timer if the fire time is still ahead.
void LocalNotifications::Place(std::int32_t id, const Notification& notification, std::string_view channel) {
    ScheduledNotification* entry = schedule_.Find(id);
    if (entry) {
        if (entry->timerSerial != 0) timersToStop_.emplace_back(id, entry->timerSerial);
        if (entry->delivered) desktop_->Close(id);
    } else {
        entry = &schedule_.entries.emplace_back();
        entry->id = id;
    }
    entry->channel = std::string(channel);
    entry->notification = notification;
    entry->delivered = false;
    entry->timerSerial = 0;
    // Moves the counter past ids the game chose itself: with nextId 5, id 40 makes it 41, and a
    // later id 7 leaves it at 41. The test keeps id + 1 from overflowing.
    if (id < std::numeric_limits<std::int32_t>::max()) schedule_.nextId = std::max(schedule_.nextId, id + 1);
    dirty_ = true;
}

NotificationStatus LocalNotifications::Status(std::int32_t id) const {
    if (!Available()) return NotificationStatus::Unavailable;
    const ScheduledNotification* entry = schedule_.Find(id);
    if (!entry) return NotificationStatus::Unknown;
    // The clock counts as well as the flag, so a message that is due but not yet polled already
    // reads as delivered.
    if (entry->delivered || entry->notification.fireTime <= clock_()) return NotificationStatus::Delivered;
    return NotificationStatus::Scheduled;
}

// Takes an entry out of the list, which invalidates pointers and iterators into it; callers
// therefore pass an id and never loop over the entries while removing.
void LocalNotifications::Remove(std::int32_t id) {
    auto& entries = schedule_.entries;
    auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.id == id; });
    if (it == entries.end()) return;
    if (it->timerSerial != 0) timersToStop_.emplace_back(id, it->timerSerial);
    if (it->delivered) desktop_->Close(id);
    entries.erase(it);
    dirty_ = true;
}

void LocalNotifications::Cancel(std::int32_t id) {
    if (Available()) Remove(id);
}

void LocalNotifications::CancelAll() {
    if (!Available()) return;
    while (!schedule_.entries.empty()) Remove(schedule_.entries.back().id);
}

// Goes by Status, so a message that fell due since the last Poll is removed too, without being
// shown or reported.
void LocalNotifications::CancelAllDisplayed() {
    if (!Available()) return;
    std::vector<std::int32_t> shown;
    for (const ScheduledNotification& entry : schedule_.entries)
        if (Status(entry.id) == NotificationStatus::Delivered) shown.push_back(entry.id);
    for (std::int32_t id : shown) Remove(id);
}

int LocalNotifications::Subscribe(ReceivedHandler handler) {
    int token = nextToken_++;
    handlers_[token] = std::move(handler);
    return token;
}

void LocalNotifications::Unsubscribe(int token) { handlers_.erase(token); }

// An entry read from the file may name a channel not registered in this run; it gets the default
// importance, 3.
int LocalNotifications::ImportanceOf(const std::string& channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? Channel{}.importance : it->second.importance;
}

// Due messages are marked and shown first, then timers are synced, then the file is saved, so that
// it holds the new serials. Handlers come last, in order of subscription; what they change is
// saved by the next Poll or the destructor. As they run from a copy, one unsubscribed during the
// loop still hears the rest of this batch.
void LocalNotifications::Poll() {
    if (!Available()) return;
    Clock::time_point now = clock_();
    std::vector<ReceivedNotification> received;
    for (ScheduledNotification& entry : schedule_.entries) {
        if (entry.delivered || entry.notification.fireTime > now) continue;
        entry.delivered = true;
        dirty_ = true;
        // The game shows it now; its timer, still in its grace, must not show it again.
        if (entry.timerSerial != 0) {
            timersToStop_.emplace_back(entry.id, entry.timerSerial);
            entry.timerSerial = 0;
        }
        desktop_->Show(entry.id, entry.notification, ImportanceOf(entry.channel));
        received.push_back({entry.id, entry.channel, entry.notification});
    }
    SyncTimers();
    Save();
    ReportWhenNothingShows();
    // A handler may cancel, send or unsubscribe: it runs on copies.
    if (received.empty()) return;
    std::map<int, ReceivedHandler> handlers = handlers_;
    for (const ReceivedNotification& message : received)
        for (auto& [token, handler] : handlers) handler(message);
}

void LocalNotifications::SyncTimers() {
    for (auto [id, serial] : timersToStop_) timers_.Stop(id, serial);
    timersToStop_.clear();
    Clock::time_point now = clock_();
    for (ScheduledNotification& entry : schedule_.entries) {
        // Asked for each entry because a failed Start turns it false; the remaining entries then
        // keep serial 0.
        if (!timers_.Available()) return;
        if (entry.delivered || entry.timerSerial != 0 || entry.notification.fireTime <= now) continue;
        // The serial is used up even if the start fails, so no later attempt can reuse the unit
        // name.
        std::int64_t serial = schedule_.nextTimerSerial++;
        dirty_ = true;
        if (timers_.Start(entry.id, serial, entry.notification, ImportanceOf(entry.channel), now))
            entry.timerSerial = serial;
    }
}

void LocalNotifications::Save() {
    if (!dirty_) return;
    dirty_ = false;
    // The JSON text is made here and moved into the job with its path, so the worker never reads
    // schedule_ while this thread changes it.
    writer_.Post([file = dataFolder_ / NotificationSchedule::kFileName, text = schedule_.ToJson()] {
        engine::Files::WriteAtomically(file, text);
    });
}

void LocalNotifications::ReportWhenNothingShows() {
    // Timers count as available until a first use finds otherwise, so the warning waits for a
    // start or stop to fail.
    if (reportedNothingShows_ || desktop_->Available() || timers_.Available()) return;
    reportedNothingShows_ = true;
    engine::Log::Warning(
        "Notifications: neither desktop notifications nor reminder timers are available; "
        "reminders reach the game only while it runs");
}

}  // namespace platform::notifications
