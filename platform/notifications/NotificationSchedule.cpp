/*
 * Turns the schedule into JSON text and back. Reading checks each entry by itself, keeps the first
 * of any that share an id, and then raises both counters above the highest id and serial it
 * accepted. ToJson and ReadEntry must agree on the keys, since an entry that lacks its id, fire
 * time or one of its five strings is dropped at the next reading.
 */
#include "platform/notifications/NotificationSchedule.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

using nlohmann::json;

namespace platform::notifications {

namespace {

// The cast drops fractions of a millisecond, so a time after 1970 may come back slightly earlier
// than it was sent: 1500.7 ms is stored as 1500.
std::int64_t ToMilliseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// Milliseconds since the epoch within a range every clock can hold.
bool IsFireTime(const json& value) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 50;
    return value.is_number_integer() && value.get<std::int64_t>() > -kLimit && value.get<std::int64_t>() < kLimit;
}

// Fills the entry as it goes, so after false it may be half filled and must be thrown away. A
// missing delivered or timerSerial is accepted and reads as false or 0.
bool ReadEntry(const json& item, ScheduledNotification& entry) {
    if (!item.is_object()) return false;
    auto id = item.find("id");
    if (id == item.end() || !id->is_number_integer()) return false;
    auto idValue = id->get<std::int64_t>();
    // Checked in 64 bits before narrowing: 4294967297 would otherwise turn into id 1.
    if (idValue < 1 || idValue > std::numeric_limits<std::int32_t>::max()) return false;
    entry.id = static_cast<std::int32_t>(idValue);
    for (auto [key, field] :
         {std::pair{"channel", &entry.channel}, std::pair{"title", &entry.notification.title},
          std::pair{"text", &entry.notification.text}, std::pair{"smallIcon", &entry.notification.smallIcon},
          std::pair{"largeIcon", &entry.notification.largeIcon}}) {
        auto value = item.find(key);
        if (value == item.end() || !value->is_string()) return false;
        *field = value->get<std::string>();
    }
    auto fireTime = item.find("fireTime");
    if (fireTime == item.end() || !IsFireTime(*fireTime)) return false;
    entry.notification.fireTime = Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(fireTime->get<std::int64_t>())));
    entry.delivered = item.value("delivered", false);
    auto serial = item.find("timerSerial");
    // A negative or non-integer serial becomes 0, meaning no timer, so SyncTimers starts a new one
    // if the message is still pending.
    entry.timerSerial = serial != item.end() && serial->is_number_integer() ? std::max<std::int64_t>(0, *serial) : 0;
    return true;
}

}  // namespace

NotificationSchedule NotificationSchedule::Read(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code form does not throw. A first run has no file and gets the empty schedule
    // without a warning.
    if (!std::filesystem::exists(file, error)) return {};
    std::string whyNot;
    auto text = engine::Files::ReadText(file, kMaxFileBytes, &whyNot);
    if (!text) {
        engine::Log::Warning("Notifications: could not read the schedule ({}); starting with none", whyNot);
        return {};
    }
    return FromJson(*text, file);
}

NotificationSchedule NotificationSchedule::FromJson(std::string_view text, const std::filesystem::path& file) {
    NotificationSchedule schedule;
    // With exceptions off, a syntax error yields a discarded value that is not an object, so the
    // test below catches broken text and a wrong layout alike.
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("notifications") || !doc["notifications"].is_array()) {
        engine::Log::Warning("Notifications: the schedule {} is damaged; starting with none", file.string());
        return schedule;
    }
    std::int64_t highestId = 0;
    std::int64_t highestSerial = 0;
    for (const json& item : doc["notifications"]) {
        ScheduledNotification entry;
        // ReadEntry has to run first, as it sets the id that Find looks up.
        if (!ReadEntry(item, entry) || schedule.Find(entry.id)) {
            engine::Log::Warning("Notifications: left out a damaged entry of the schedule {}", file.string());
            continue;
        }
        highestId = std::max<std::int64_t>(highestId, entry.id);
        highestSerial = std::max(highestSerial, entry.timerSerial);
        schedule.entries.push_back(std::move(entry));
    }
    // A counter that went missing or backwards must still never repeat an id or a timer name.
    auto nextId = doc.value("nextId", std::int64_t{1});
    // Worked out in 64 bits, so an entry with the largest id does not overflow; the clamp then
    // leaves nextId at the maximum, where Send refuses. A file with nextId 3 and an entry of id 8
    // gives 9.
    nextId = std::clamp<std::int64_t>(std::max(nextId, highestId + 1), 1, std::numeric_limits<std::int32_t>::max());
    schedule.nextId = static_cast<std::int32_t>(nextId);
    schedule.nextTimerSerial = std::max(doc.value("nextTimerSerial", std::int64_t{1}), highestSerial + 1);
    return schedule;
}

std::string NotificationSchedule::ToJson() const {
    json items = json::array();
    for (const ScheduledNotification& e : entries) {
        // Each inner pair of a string and a value makes this list a JSON object; one element of
        // another shape would turn it into an array.
        items.push_back({{"id", e.id},
                         {"channel", e.channel},
                         {"title", e.notification.title},
                         {"text", e.notification.text},
                         {"smallIcon", e.notification.smallIcon},
                         {"largeIcon", e.notification.largeIcon},
                         {"fireTime", ToMilliseconds(e.notification.fireTime)},
                         {"delivered", e.delivered},
                         {"timerSerial", e.timerSerial}});
    }
    json doc = {{"nextId", nextId}, {"nextTimerSerial", nextTimerSerial}, {"notifications", std::move(items)}};
    // Invalid UTF-8 in a title must not stop the write: it is replaced, not thrown.
    return doc.dump(2, ' ', false, json::error_handler_t::replace);
}

// The pointer leads into the vector, so it holds only until an entry is added or removed.
ScheduledNotification* NotificationSchedule::Find(std::int32_t id) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.id == id; });
    return it == entries.end() ? nullptr : &*it;
}

const ScheduledNotification* NotificationSchedule::Find(std::int32_t id) const {
    // The cast is sound because the other overload changes nothing, and the result goes back to
    // const on return.
    return const_cast<NotificationSchedule*>(this)->Find(id);
}

}  // namespace platform::notifications
