// Notification: the records the game hands the local-notification service (a
// channel to send on, a message with its fire time) and what it hears back (a
// status, a message received while the game runs). Plain values, copied freely.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform::notifications {

using Clock = std::chrono::system_clock;

// A group of messages the player could silence together. Importance 3 is the
// ordinary one; below it a message is shown quietly.
struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct Notification {
    std::string title;
    std::string text;
    // Icon names without a folder or an extension; empty for none.
    std::string smallIcon;
    std::string largeIcon;
    Clock::time_point fireTime;
};

// Values as the game's code compares them.
enum class NotificationStatus : int {
    Unavailable = -1,  // the service cannot work at all
    Unknown = 0,       // never sent, or cancelled
    Scheduled = 1,     // its fire time is still ahead
    Delivered = 2,     // its fire time has passed and it was not cancelled
};

// A message that came due while the game was running.
struct ReceivedNotification {
    std::int32_t id = 0;
    std::string channel;
    Notification notification;
};

}  // namespace platform::notifications
