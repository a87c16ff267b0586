// A LocalNotifications over a temporary data folder with a clock the test moves,
// a desktop that records what it was asked to show, and a launcher that records
// the commands it would have started.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotifications.h"
#include "support/TempFolder.h"

namespace notificationstest {

using namespace platform::notifications;
using namespace std::chrono_literals;

struct DesktopCalls {
    std::vector<std::pair<std::int32_t, std::string>> shown;  // id, title
    std::vector<std::int32_t> closed;
    bool available = true;
};

class RecordingDesktop final : public DesktopNotifier {
public:
    explicit RecordingDesktop(std::shared_ptr<DesktopCalls> calls) : calls_(std::move(calls)) {}
    void Show(std::int32_t id, const Notification& n, int) override { calls_->shown.emplace_back(id, n.title); }
    void Close(std::int32_t id) override { calls_->closed.push_back(id); }
    bool Available() const override { return calls_->available; }

private:
    std::shared_ptr<DesktopCalls> calls_;
};

class NotificationsTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalNotifications> Make(bool userSession = true, bool openedFromNotification = false) {
        LocalNotifications::Parts parts;
        parts.dataFolder = folder.Path();
        parts.clock = [this] { return now; };
        parts.desktop = std::make_unique<RecordingDesktop>(desktop);
        parts.timers.launcher = [this](const std::vector<std::string>& argv) {
            commands.push_back(argv);
            return launcherWorks;
        };
        parts.timers.userSession = userSession;
        parts.openedFromNotification = openedFromNotification;
        auto made = std::make_unique<LocalNotifications>(std::move(parts));
        made->RegisterChannel({"default_channel", "Default Channel", "For Generic notifications", 3});
        return made;
    }

    Notification Reminder(std::chrono::minutes after, std::string title = "Come back!") const {
        return {std::move(title), "The salon misses you", "icon_small", "icon_large", now + after};
    }

    // The unit names of the timer commands seen so far, "start:" or "stop:" in front.
    std::vector<std::string> TimerCalls() const {
        std::vector<std::string> calls;
        for (const auto& argv : commands) {
            if (argv[0] == "systemd-run") calls.push_back("start:" + argv[2].substr(std::string("--unit=").size()));
            if (argv[0] == "systemctl") calls.push_back("stop:" + argv[5].substr(0, argv[5].size() - 6));
        }
        return calls;
    }

    testsupport::TempFolder folder;
    Clock::time_point now = Clock::time_point(std::chrono::sys_days(std::chrono::year{2030} / 5 / 17)) + 9h;
    std::shared_ptr<DesktopCalls> desktop = std::make_shared<DesktopCalls>();
    std::vector<std::vector<std::string>> commands;
    bool launcherWorks = true;
};

}  // namespace notificationstest
