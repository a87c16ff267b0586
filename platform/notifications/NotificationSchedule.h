// NotificationSchedule: every message the game has sent and not cancelled, as
// kept in the data folder between runs. Ids are never handed out twice, even
// across restarts, so a cancelled id keeps reading as unknown.
//
// Reading never fails: a missing file is an empty schedule, a damaged one is
// logged and read as empty, a damaged entry is logged and left out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/notifications/Notification.h"

namespace platform::notifications {

struct ScheduledNotification {
    std::int32_t id = 0;
    std::string channel;
    Notification notification;
    // Set once its fire time has passed: shown by the game or by its timer.
    bool delivered = false;
    // The serial number of its reminder timer; 0 while it has none.
    std::int64_t timerSerial = 0;
};

struct NotificationSchedule {
    std::vector<ScheduledNotification> entries;
    std::int32_t nextId = 1;
    std::int64_t nextTimerSerial = 1;

    static constexpr const char* kFileName = "notifications.json";
    // Far above a schedule's size; anything larger is not ours.
    static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

    static NotificationSchedule Read(const std::filesystem::path& file);
    std::string ToJson() const;
    static NotificationSchedule FromJson(std::string_view text, const std::filesystem::path& file);

    ScheduledNotification* Find(std::int32_t id);
    const ScheduledNotification* Find(std::int32_t id) const;
};

}  // namespace platform::notifications
