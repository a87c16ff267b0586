/*
 * Follows messages through LocalNotifications: sending, polling, cancelling, restarting and
 * refusing. Send and SendWithId record a message; Poll then starts timer commands and hands due
 * messages to the subscribers and the desktop. Time stands still until a test adds to now, so a
 * fire time can be tested to the second. Services made in one test share the folder, the clock and
 * the command list, which is how a restart is played and why some loops cancel what is left over.
 * The last part checks the real desktop notifier without a session bus.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "NotificationsFixture.h"
#include "engine/LogCapture.h"
#include "platform/notifications/LibnotifyNotifier.h"

namespace notificationstest {
namespace {

// A unit name is this prefix, the message id and a second number that grows when the message is
// sent again under its id.
constexpr const char* kUnitPrefix = "pellory-hair-salon-reminder-";

TEST_F(NotificationsTest, StatusFollowsAMessageThroughItsLife) {
    auto service = Make();
    std::int32_t id = service->Send(Reminder(10min), "default_channel");
    ASSERT_GE(id, 1);
    EXPECT_EQ(service->Status(id), NotificationStatus::Scheduled);
    EXPECT_EQ(service->Status(id + 1), NotificationStatus::Unknown);
    // No Poll runs in this test, so the status comes from comparing the fire time with the clock:
    // at 9 min 59 s it is still Scheduled, at 10 min exactly it is Delivered.
    now += 10min - 1s;
    EXPECT_EQ(service->Status(id), NotificationStatus::Scheduled);
    now += 1s;
    EXPECT_EQ(service->Status(id), NotificationStatus::Delivered);
    service->Cancel(id);
    EXPECT_EQ(service->Status(id), NotificationStatus::Unknown);
    EXPECT_NE(service->Send(Reminder(10min), "default_channel"), id) << "a cancelled id is never handed out again";
}

TEST_F(NotificationsTest, PollDeliversAtTheFireTimeAndNotBefore) {
    auto service = Make();
    std::vector<ReceivedNotification> received;
    service->Subscribe([&](const ReceivedNotification& r) { received.push_back(r); });
    std::int32_t id = service->Send(Reminder(5min, "Hair day"), "default_channel");
    // Send alone launches nothing; starting the timer is left to Poll.
    service->Poll();
    now += 5min - 1s;
    service->Poll();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(desktop->shown.empty());

    now += 1s;
    service->Poll();
    now += 1min;
    service->Poll();
    ASSERT_EQ(received.size(), 1u) << "delivered once, at its fire time";
    EXPECT_EQ(received[0].id, id);
    EXPECT_EQ(received[0].channel, "default_channel");
    EXPECT_EQ(received[0].notification.title, "Hair day");
    EXPECT_EQ(received[0].notification.largeIcon, "icon_large");
    EXPECT_EQ(desktop->shown, (std::vector<std::pair<std::int32_t, std::string>>{{id, "Hair day"}}));
    // The game showed it; the timer of a closed game must not show it again.
    std::string unit = kUnitPrefix + std::to_string(id) + "-1";
    EXPECT_EQ(TimerCalls(), (std::vector<std::string>{"start:" + unit, "stop:" + unit}));
}

TEST_F(NotificationsTest, SendingWithAnIdMovesThePendingMessage) {
    auto service = Make();
    std::vector<std::int32_t> received;
    service->Subscribe([&](const ReceivedNotification& r) { received.push_back(r.id); });
    std::int32_t id = service->Send(Reminder(10min, "First"), "default_channel");
    // This Poll gets the timer of the first send started, so that the move below has one to stop.
    service->Poll();
    ASSERT_TRUE(service->SendWithId(Reminder(20min, "Moved"), "default_channel", id));
    service->Poll();

    // 15 minutes lie between the old fire time at 10 and the new one at 20, so a leftover of the
    // first send would show up here.
    now += 15min;
    service->Poll();
    EXPECT_EQ(service->Status(id), NotificationStatus::Scheduled);
    EXPECT_TRUE(received.empty()) << "the old fire time is gone";
    now += 5min;
    service->Poll();
    EXPECT_EQ(received, std::vector<std::int32_t>{id});
    EXPECT_EQ(desktop->shown.at(0).second, "Moved");

    // The old timer is stopped and the new one has a name of its own, so the two
    // commands need no order between them.
    std::string first = kUnitPrefix + std::to_string(id) + "-1";
    std::string second = kUnitPrefix + std::to_string(id) + "-2";
    // The last stop comes from delivery: once the running game has shown the message, its timer is
    // no longer wanted.
    EXPECT_EQ(TimerCalls(),
              (std::vector<std::string>{"start:" + first, "stop:" + first, "start:" + second, "stop:" + second}));
}

TEST_F(NotificationsTest, SendingWithAnUnusedIdCreatesItAndLaterIdsSkipIt) {
    auto service = Make();
    ASSERT_TRUE(service->SendWithId(Reminder(10min), "default_channel", 40));
    EXPECT_EQ(service->Status(40), NotificationStatus::Scheduled);
    // The next id has to lie above the one the caller chose, or a later Send could reach 40 and
    // overwrite this message.
    EXPECT_GT(service->Send(Reminder(10min), "default_channel"), 40);
}

TEST_F(NotificationsTest, CancellingRemovesWhatItNames) {
    struct Case {
        const char* name;
        void (*cancel)(LocalNotifications&, std::int32_t shownId);
        NotificationStatus shown;
        NotificationStatus pending;
    };
    const Case cases[] = {
        {"one", [](LocalNotifications& s, std::int32_t id) { s.Cancel(id); }, NotificationStatus::Unknown,
         NotificationStatus::Scheduled},
        {"all", [](LocalNotifications& s, std::int32_t) { s.CancelAll(); }, NotificationStatus::Unknown,
         NotificationStatus::Unknown},
        {"all displayed", [](LocalNotifications& s, std::int32_t) { s.CancelAllDisplayed(); },
         NotificationStatus::Unknown, NotificationStatus::Scheduled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Make hands the recorder that desktop points to at that moment to the new service, so it
        // is replaced first and the counts below start from zero.
        desktop = std::make_shared<DesktopCalls>();
        auto service = Make();
        std::int32_t shownId = service->Send(Reminder(1min), "default_channel");
        std::int32_t pendingId = service->Send(Reminder(60min), "default_channel");
        now += 2min;
        service->Poll();
        ASSERT_EQ(service->Status(shownId), NotificationStatus::Delivered);

        c.cancel(*service, shownId);
        EXPECT_EQ(service->Status(shownId), c.shown);
        EXPECT_EQ(service->Status(pendingId), c.pending);
        EXPECT_EQ(desktop->closed, std::vector<std::int32_t>{shownId}) << "a shown message leaves the desktop";
        now += 2h;
        service->Poll();
        // Two hours on, the 60 minute message has come due. It adds a second entry if the cancel
        // spared it; otherwise the list stays at one.
        EXPECT_EQ(desktop->shown.size(), c.pending == NotificationStatus::Scheduled ? 2u : 1u);
        // The next case reads its schedule from the same folder, so nothing may stay behind in it.
        service->CancelAll();
    }
}

TEST_F(NotificationsTest, ASendCancelledInTheSameFrameStartsNoTimer) {
    auto service = Make();
    service->Send(Reminder(30min), "default_channel");
    // No Poll lies between the two calls, so the message is gone before a timer was launched for
    // it and there is nothing to stop either.
    service->CancelAll();
    service->Poll();
    EXPECT_TRUE(commands.empty());
}

TEST_F(NotificationsTest, TheScheduleSurvivesARestart) {
    std::int32_t kept = 0;
    std::int32_t dropped = 0;
    std::int32_t due = 0;
    {
        auto service = Make();
        kept = service->Send(Reminder(60min, "Kept"), "default_channel");
        dropped = service->Send(Reminder(60min), "default_channel");
        due = service->Send(Reminder(5min, "Due while closed"), "default_channel");
        service->Cancel(dropped);
    }
    // Counted after the block, so that commands launched while the first service goes away belong
    // to the first run.
    std::size_t startsBefore = TimerCalls().size();
    now += 10min;

    auto service = Make();
    std::vector<std::int32_t> received;
    service->Subscribe([&](const ReceivedNotification& r) { received.push_back(r.id); });
    EXPECT_EQ(service->Status(kept), NotificationStatus::Scheduled);
    EXPECT_EQ(service->Status(dropped), NotificationStatus::Unknown);
    EXPECT_EQ(service->Status(due), NotificationStatus::Delivered);
    std::int32_t fresh = service->Send(Reminder(60min), "default_channel");
    EXPECT_GT(fresh, due) << "ids go on from the last run";
    service->Poll();
    EXPECT_TRUE(received.empty()) << "what came due while the game was closed is not received by this run";
    EXPECT_TRUE(desktop->shown.empty());
    // The kept message's timer from the last run still stands; only the new one starts.
    EXPECT_EQ(TimerCalls().size(), startsBefore + 1);

    // Together with the 10 minutes above this makes 60, the fire time of Kept. The fresh message
    // was sent at 10 and is due at 70, so it is not received yet.
    now += 50min;
    service->Poll();
    EXPECT_EQ(received, std::vector<std::int32_t>{kept});
}

TEST_F(NotificationsTest, ADamagedScheduleIsLoggedAndLeftOut) {
    struct Case {
        std::string content;
        std::vector<std::int32_t> kept;
    };
    // The fire time is in milliseconds and lies about two months before the fixture's clock, so a
    // kept entry reads as Delivered.
    const std::string good =
        R"({"id":7,"channel":"default_channel","title":"t","text":"x","smallIcon":"","largeIcon":"",)"
        R"("fireTime":1900000000000})";
    // Damage is judged entry by entry. In the sixth case the first entry with id 7 is refused for
    // its numeric title and the valid one after it is kept; in the last the same valid entry comes
    // twice and the repeat calls for a warning. The nextId of 2 in the sixth case is lower than an
    // id in use, so the service has to go on above 7 instead.
    const Case cases[] = {
        {"not json at all", {}},
        {"", {}},
        {"[1,2,3]", {}},
        {R"({"notifications":{}})", {}},
        {R"({"notifications":[1, {"id":"7"}, {"id":-3,"title":"t"}]})", {}},
        {R"({"nextId":2,"notifications":[{"id":7,"title":5},)" + good + "]}", {7}},
        {R"({"notifications":[)" + good + "," + good + "]}", {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // The temporary stream closes at the end of the statement, so the content is written out
        // before Make reads it.
        std::ofstream(folder.Path() / NotificationSchedule::kFileName, std::ios::trunc) << c.content;
        engine::LogCapture log;
        auto service = Make();
        for (std::int32_t id : c.kept) EXPECT_EQ(service->Status(id), NotificationStatus::Delivered);
        EXPECT_EQ(service->Status(1), NotificationStatus::Unknown);
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Notifications:"));
        std::int32_t next = service->Send(Reminder(1min), "default_channel");
        for (std::int32_t id : c.kept) EXPECT_GT(next, id) << "no id of the damaged file is handed out again";
    }
}

TEST_F(NotificationsTest, RefusesWhatItCannotSend) {
    auto service = Make();
    engine::LogCapture log;
    EXPECT_EQ(service->Send(Reminder(1min), "no_such_channel"), -1);
    EXPECT_FALSE(service->SendWithId(Reminder(1min), "no_such_channel", 3));
    EXPECT_FALSE(service->SendWithId(Reminder(1min), "default_channel", 0));
    EXPECT_FALSE(service->SendWithId(Reminder(1min), "default_channel", -1));
    EXPECT_EQ(service->Status(3), NotificationStatus::Unknown);
    // One line for each refusal above: two for the channel, two for ids below 1.
    EXPECT_EQ(log.Count("nothing sent"), 4);
}

TEST_F(NotificationsTest, WithoutADataFolderItReportsUnavailable) {
    // Built by hand because Make always fills in dataFolder. Without it Status answers
    // Unavailable, unlike the Unknown given for an id that is not in the schedule.
    LocalNotifications::Parts parts;
    parts.clock = [this] { return now; };
    parts.desktop = std::make_unique<RecordingDesktop>(desktop);
    engine::LogCapture log;
    LocalNotifications service(std::move(parts));
    service.RegisterChannel({"default_channel", "Default Channel", "", 3});
    EXPECT_EQ(service.Send(Reminder(1min), "default_channel"), -1);
    EXPECT_EQ(service.Status(1), NotificationStatus::Unavailable);
    EXPECT_TRUE(log.Contains("not available"));
}

TEST_F(NotificationsTest, WithoutTimersItSaysSoOnceAndStillDelivers) {
    struct Case {
        const char* name;
        bool userSession;
        bool launcherWorks;
        const char* logged;
        // How often the launcher may be called over two sends. A failed start is not tried again
        // for the second message, and without a user session it is not tried at all.
        std::size_t commandsTried;
    };
    const Case cases[] = {
        {"no user session", false, true, "no systemd user session", 0},
        {"no systemd-run", true, false, "could not start systemd-run", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        commands.clear();
        launcherWorks = c.launcherWorks;
        desktop = std::make_shared<DesktopCalls>();
        desktop->available = false;
        engine::LogCapture log;
        auto service = Make(c.userSession);
        std::vector<std::int32_t> received;
        service->Subscribe([&](const ReceivedNotification& r) { received.push_back(r.id); });
        std::int32_t first = service->Send(Reminder(1min), "default_channel");
        service->Poll();
        service->Send(Reminder(1min), "default_channel");
        service->Poll();
        // Both messages were sent at the same instant, so both come due here; the subscriber gets
        // them in the order of their ids although neither a timer nor the desktop works.
        now += 1min;
        service->Poll();
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(log.Count("neither desktop notifications nor reminder timers"), 1);
        EXPECT_EQ(commands.size(), c.commandsTried);
        EXPECT_EQ(received, (std::vector<std::int32_t>{first, first + 1}));
        service->CancelAll();
    }
}

TEST_F(NotificationsTest, AHandlerMayCancelAndUnsubscribeWhileReceiving) {
    auto service = Make();
    int calls = 0;
    int token = 0;
    // The handler captures token by reference because Subscribe returns its value after the lambda
    // is made. It runs inside Poll and changes both the schedule and the subscriber list, so Poll
    // has to cope with either changing under it.
    token = service->Subscribe([&](const ReceivedNotification&) {
        ++calls;
        service->CancelAll();
        service->Unsubscribe(token);
    });
    service->Send(Reminder(1min), "default_channel");
    now += 1min;
    service->Poll();
    service->SendWithId(Reminder(1min), "default_channel", 9);
    now += 1min;
    service->Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(service->Status(1), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, KnowsWhetherAClickStartedTheGame) {
    EXPECT_TRUE(Make(true, true)->WasOpenedFromNotification());
    EXPECT_FALSE(Make(true, false)->WasOpenedFromNotification());
}

}  // namespace
}  // namespace notificationstest

namespace notificationstest {
namespace {

// Restores one environment variable when it goes.
class EnvironmentOverride {
public:
    // A null value removes the variable for the lifetime of the object. The old value is copied
    // first, since setenv may invalidate the pointer getenv returned.
    EnvironmentOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was not set, which the destructor restores by unsetting it; a
    // variable set to an empty string is put back as such.
    std::optional<std::string> old_;
};

TEST(LibnotifyNotifier, WithoutASessionBusItSaysSoOnceAndShowsNothing) {
    EnvironmentOverride bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    // Without its address variable the session bus can still be found as a socket in
    // XDG_RUNTIME_DIR, so both are overridden. They are declared before the notifier and therefore
    // restored after it is destroyed.
    EnvironmentOverride runtime("XDG_RUNTIME_DIR", "/nonexistent");
    engine::LogCapture log;
    LibnotifyNotifier notifier;
    EXPECT_FALSE(notifier.Available());
    notifier.Show(1, {"t", "x", "", "", Clock::now()}, 3);
    notifier.Close(1);
    EXPECT_EQ(log.Count("desktop notifications are not available"), 1);
}

}  // namespace
}  // namespace notificationstest
