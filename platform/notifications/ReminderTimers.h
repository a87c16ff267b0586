// ReminderTimers: per-user systemd timers that show a reminder when the game is
// closed. Each timer runs notify-send at its fire time; clicking the message
// starts the game with kFromNotificationFlag.
//
// Every program is started without a shell from a fixed list of arguments: the
// unit name is made from numbers only, texts are passed as arguments of their
// own with control characters replaced, and after "--" so none reads as an
// option. The click is caught by a fixed sh script that only ever reads the
// texts as its positional parameters, never as code.
//
// A timer fires kGrace after the message's fire time: a running game shows the
// message itself at the fire time and stops the timer before it fires, so the
// player never gets it twice.
//
// A timer that was started is never started again under the same name: a
// replaced message gets a new serial number, so stopping the old timer and
// starting the new one need no order between them.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notifications/Notification.h"
#include "platform/web/WebOpener.h"

namespace platform::notifications {

class ReminderTimers {
public:
    using Launcher = web::WebOpener::Launcher;

    struct Options {
        // Starts a program in the background; the desktop build uses WebOpener::StartDetached.
        Launcher launcher;
        // Whether a systemd user manager runs for this session (see UserSessionRuns).
        bool userSession = false;
        // The game's own executable, absolute; empty when a click need not start it.
        std::string gamePath;
    };

    static constexpr std::string_view kFromNotificationFlag = "--from-notification";
    static constexpr std::string_view kAppName = "Pellory Hair Salon";
    static constexpr std::string_view kDesktopEntry = "pellory-hair-salon";
    static constexpr std::chrono::seconds kGrace{30};

    explicit ReminderTimers(Options options);

    // Whether $XDG_RUNTIME_DIR holds the socket of a running systemd user manager.
    static bool UserSessionRuns();

    // False once it is known that no timer can be made (logged once, when learnt).
    bool Available() const { return available_; }

    // Starts a timer showing `notification` at its fire time, `now` being the
    // present; false when it could not be started.
    bool Start(std::int32_t id, std::int64_t serial, const Notification& notification, int importance,
               Clock::time_point now);
    // Stops the timer, and the click watcher of a message it already showed.
    void Stop(std::int32_t id, std::int64_t serial);

    static std::string UnitName(std::int32_t id, std::int64_t serial);
    std::vector<std::string> StartCommand(std::int32_t id, std::int64_t serial, const Notification& notification,
                                          int importance, Clock::time_point now) const;
    static std::vector<std::string> StopCommand(std::int32_t id, std::int64_t serial);

    // A text as one safe argument: control characters become spaces, and it is
    // cut (at a character boundary) to `maxBytes`.
    static std::string CleanArgument(std::string_view text, std::size_t maxBytes);
    static constexpr std::size_t kMaxTitleBytes = 200;
    static constexpr std::size_t kMaxTextBytes = 1000;

private:
    bool Usable();
    void MarkUnavailable(std::string_view why);

    Options options_;
    bool available_ = true;
};

}  // namespace platform::notifications
