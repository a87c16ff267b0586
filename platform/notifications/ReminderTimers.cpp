/*
 * Builds systemd-run and systemctl command lines for reminders and hands them to a launcher.
 * UnitName ties the two together: the same id and serial give the same unit, so a stop needs no
 * handle from the start. With a game path the timer runs a small shell script that waits for a
 * click; without one it runs notify-send directly. The first failure switches timers off for the
 * life of the object.
 */
#include "platform/notifications/ReminderTimers.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"

namespace platform::notifications {

namespace {

// notify-send with --action waits for the player and prints the chosen action,
// "default" for a click on the message itself. The texts and the game's path
// arrive as $1..$6 and are only ever expanded inside double quotes.
constexpr const char* kClickScript =
    "choice=$(notify-send --app-name=\"$1\" --urgency=\"$2\" --icon=\"$3\""
    " --hint=string:desktop-entry:pellory-hair-salon --action=default=Play -- \"$4\" \"$5\");"
    " if [ \"$choice\" = default ]; then exec \"$6\" --from-notification; fi";

const char* Urgency(int importance) { return importance < 3 ? "low" : "normal"; }

bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    // The cast matters where char is signed: bytes of a UTF-8 path would be negative and count as
    // control characters.
    return std::none_of(path.begin(), path.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

}  // namespace

ReminderTimers::ReminderTimers(Options options) : options_(std::move(options)) {
    if (!options_.gamePath.empty() && !IsSafePath(options_.gamePath)) {
        engine::Log::Warning(
            "Notifications: the game's path is not a plain absolute path; a click on a reminder "
            "will not start the game");
        // Reminders still appear; the empty path makes StartCommand choose the form without a
        // click action.
        options_.gamePath.clear();
    }
}

bool ReminderTimers::UserSessionRuns() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    // The error_code form turns a missing or unreadable path into false instead of an exception.
    std::error_code error;
    return std::filesystem::is_socket(std::filesystem::path(runtime) / "systemd" / "private", error);
}

// Id 5 with serial 12 gives "pellory-hair-salon-reminder-5-12".
std::string ReminderTimers::UnitName(std::int32_t id, std::int64_t serial) {
    return "pellory-hair-salon-reminder-" + std::to_string(id) + "-" + std::to_string(serial);
}

std::string ReminderTimers::CleanArgument(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? ' ' : c;
    }
    // out[cut] is the first byte to be dropped, and lies within the string because the size is
    // above maxBytes. With maxBytes 4, "abcé" has five bytes and the cut falls on the second byte
    // of "é"; it moves back to 3 and leaves "abc".
    if (out.size() > maxBytes) {
        std::size_t cut = maxBytes;
        // Back off over UTF-8 continuation bytes so no character is split.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

// The delay is rounded up, so the timer never cuts into the grace: 90.2 seconds ahead becomes 91 +
// 30 = 121. A past fire time counts as 0 and gives 30.
std::vector<std::string> ReminderTimers::StartCommand(std::int32_t id, std::int64_t serial,
                                                      const Notification& notification, int importance,
                                                      Clock::time_point now) const {
    using namespace std::chrono;
    // systemd counts whole seconds; a fire time already past still leaves the grace.
    auto seconds =
        std::max<std::int64_t>(0, ceil<std::chrono::seconds>(notification.fireTime - now).count()) + kGrace.count();
    // systemd's default timer accuracy is a minute, too coarse next to a grace of 30 seconds,
    // hence AccuracySec. The last "--" ends systemd-run's own options; what is appended below is
    // the command it runs.
    std::vector<std::string> argv = {"systemd-run",
                                     "--user",
                                     "--unit=" + UnitName(id, serial),
                                     "--description=Pellory Hair Salon reminder",
                                     "--on-active=" + std::to_string(seconds) + "s",
                                     "--timer-property=AccuracySec=1s",
                                     "--collect",
                                     "--quiet",
                                     "--"};
    std::string title = CleanArgument(notification.title, kMaxTitleBytes);
    std::string text = CleanArgument(notification.text, kMaxTextBytes);
    std::string icon = engine::Files::PlainName(notification.smallIcon);
    if (options_.gamePath.empty()) {
        argv.insert(argv.end(), {"notify-send", "--app-name=" + std::string(kAppName),
                                 "--urgency=" + std::string(Urgency(importance)),
                                 "--hint=string:desktop-entry:" + std::string(kDesktopEntry)});
        if (!icon.empty()) argv.push_back("--icon=" + icon);
        argv.insert(argv.end(), {"--", title, text});
    } else {
        // The argument after the script is $0; the next six are $1 to $6 in the order the script
        // reads them, so a change of order must be made in both places. The script also spells out
        // the flag and the desktop entry, which must match the constants in the header.
        argv.insert(argv.end(), {"/bin/sh", "-c", kClickScript, "pellory-hair-salon-reminder", std::string(kAppName),
                                 Urgency(importance), icon, title, text, options_.gamePath});
    }
    return argv;
}

std::vector<std::string> ReminderTimers::StopCommand(std::int32_t id, std::int64_t serial) {
    std::string unit = UnitName(id, serial);
    // Before it fires, the .timer unit is the one waiting; afterwards the .service unit holds the
    // script that waits for a click. Naming both covers either state.
    return {"systemctl", "--user", "--quiet", "stop", "--", unit + ".timer", unit + ".service"};
}

// The missing session is reported at the first start or stop, not at construction, so a run that
// needs no timer logs nothing.
bool ReminderTimers::Usable() {
    if (available_ && !options_.userSession)
        MarkUnavailable("no systemd user session runs; a reminder comes only while the game runs");
    return available_;
}

void ReminderTimers::MarkUnavailable(std::string_view why) {
    // Nothing sets available_ back to true, so only the first reason is logged.
    if (!available_) return;
    available_ = false;
    engine::Log::Warning("Notifications: {}", why);
}

bool ReminderTimers::Start(std::int32_t id, std::int64_t serial, const Notification& notification, int importance,
                           Clock::time_point now) {
    if (!Usable()) return false;
    // An empty launcher is tested first, since calling an empty std::function throws. True from
    // Start means the launcher took the command, not that systemd has set the timer.
    if (!options_.launcher || !options_.launcher(StartCommand(id, serial, notification, importance, now))) {
        MarkUnavailable("could not start systemd-run; a reminder comes only while the game runs");
        return false;
    }
    return true;
}

void ReminderTimers::Stop(std::int32_t id, std::int64_t serial) {
    if (!Usable()) return;
    // A failed stop also ends later starts, as both share available_.
    if (!options_.launcher || !options_.launcher(StopCommand(id, serial)))
        MarkUnavailable("could not start systemctl; reminder timers are not used");
}

}  // namespace platform::notifications
