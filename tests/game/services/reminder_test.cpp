/*
 * Runs the reminder and the daily nudge against a notification service whose clock stands still
 * until a test moves it. ReminderWorld puts the service into the scene and, unless told not to,
 * builds the service layer on top. Tests then pause the scene or start a component, raise `now`,
 * step the scene, and read the outcome from Status or from the titles a subscriber receives. A
 * test that needs something to exist before a component starts asks for the bare service and adds
 * the component later.
 */
#include <gtest/gtest.h>

#include "content/services/ServicesObject.h"
#include "game/services/GameInterface.h"
#include "game/services/MobileNotificationManager.h"
#include "game/services/MobileNotifications.h"
#include "game/services/NotificationCenter.h"
#include "support/TestScene.h"

namespace {

namespace pn = platform::notifications;
using namespace std::chrono_literals;

// Reports itself as available but drops what it is given, so notifications can come due without
// anything appearing on the desktop.
class QuietDesktop : public pn::DesktopNotifier {
public:
    void Show(std::int32_t, const pn::Notification&, int) override {}
    void Close(std::int32_t) override {}
    bool Available() const override { return true; }
};

// The service layer over a reminder service whose clock the test moves.
struct ReminderWorld {
    testsupport::TestScene t;
    pn::Clock::time_point now = pn::Clock::now();
    pn::LocalNotifications* service = nullptr;
    game::MobileNotificationManager* manager = nullptr;

    // `services` false: the reminder service alone, for a component the test adds.
    explicit ReminderWorld(bool fromNotification = false, bool services = true) {
        pn::LocalNotifications::Parts parts;
        parts.dataFolder = t.data.Path();
        // The service reads `now` through this lambda at each call, so raising the field is enough
        // to move its time. It captures this, so the world must not be moved.
        parts.clock = [this] { return now; };
        parts.desktop = std::make_unique<QuietDesktop>();
        parts.openedFromNotification = fromNotification;
        service =
            &t.scene.AddSystem<game::NotificationCenter>(std::make_unique<pn::LocalNotifications>(std::move(parts)))
                 .Service();
        if (!services) return;
        content::BuildServices(t.scene);
        manager = t.scene.FindObjectOfType<game::MobileNotificationManager>();
        t.Step(2);
    }

    // The titles of what comes due within `ahead`, the clock moved on that far.
    std::vector<std::string> TitlesWithin(std::chrono::minutes ahead) {
        std::vector<std::string> titles;
        // Subscribing before the clock moves and leaving after one step limits the list to what
        // comes due in this window; earlier deliveries are not in it.
        int token =
            service->Subscribe([&](const pn::ReceivedNotification& r) { titles.push_back(r.notification.title); });
        now += ahead;
        t.Step();
        // The callback writes to the local `titles`, so it has to be gone before the function
        // returns.
        service->Unsubscribe(token);
        return titles;
    }
};

TEST(Reminder, NothingIsPendingWhileTheGameRuns) {
    ReminderWorld w;
    // An identifier other than -1 shows that the start did send a reminder, so Unknown below means
    // it was cancelled and not that it was never made.
    ASSERT_NE(w.manager->identifier, -1);
    EXPECT_EQ(w.service->Status(w.manager->identifier), pn::NotificationStatus::Unknown);
}

// Each pause moves the one reminder to the delay after that moment.
TEST(Reminder, PausingTwiceKeepsOneReminderCountedFromTheLaterPause) {
    ReminderWorld w;
    w.t.scene.SetApplicationPause(true);
    std::int32_t first = w.manager->identifier;
    EXPECT_EQ(w.service->Status(first), pn::NotificationStatus::Scheduled);
    w.now += 10min;
    // Coming back reschedules too: the later moment is this call, ten minutes after the first.
    w.t.scene.SetApplicationPause(false);
    EXPECT_EQ(w.manager->identifier, first);
    EXPECT_EQ(w.service->Status(first), pn::NotificationStatus::Scheduled);
    // With a delay of 60 minutes the first pause is due at 60 and the second call at 70. The clock
    // goes to 10 + 55 = 65, between the two, and then to 75, past both.
    int minutes = game::GameInterface::Instance()->config.notificationTimeMinutes;
    w.now += std::chrono::minutes(minutes) - 5min;  // past the first pause's time, not the second's
    w.t.Step();
    EXPECT_EQ(w.service->Status(first), pn::NotificationStatus::Scheduled);
    w.now += 10min;
    w.t.Step();
    EXPECT_EQ(w.service->Status(first), pn::NotificationStatus::Delivered);
    // A delivered reminder is removed at the next pause.
    w.t.scene.SetApplicationPause(true);
    EXPECT_EQ(w.service->Status(first), pn::NotificationStatus::Unknown);
}

// Closing the game is its last trip to the background: the reminder is set.
TEST(Reminder, ClosingTheGameSchedulesTheReminder) {
    ReminderWorld w;
    // The id is copied before the destroy, so the checks below need nothing from the manager.
    std::int32_t id = w.manager->identifier;
    w.t.scene.Destroy(*w.t.scene.Find("Zumora"));
    w.t.Step();
    // The id cancelled at start is unknown now, so the reminder comes with the next id.
    EXPECT_EQ(w.service->Status(id), pn::NotificationStatus::Unknown);
    EXPECT_EQ(w.service->Status(id + 1), pn::NotificationStatus::Scheduled);
}

TEST(Reminder, SwitchedOffNothingIsScheduled) {
    ReminderWorld w;
    // The switch is set after the manager has started, so this passes only if the setting is read
    // at the pause.
    game::GameInterface::Instance()->config.disableNotifications = true;
    w.t.scene.SetApplicationPause(true);
    EXPECT_EQ(w.service->Status(w.manager->identifier), pn::NotificationStatus::Unknown);
}

TEST(Reminder, TheReminderCarriesTheGamesName) {
    ReminderWorld w;
    auto* facade = game::GameInterface::Instance();
    facade->config.mainNotificationTitle = "[GAME NAME] misses you";
    w.t.scene.SetApplicationPause(true);
    // The window is one minute longer than the delay, so the reminder falls inside it. The title
    // was set before the pause because the text is fixed when the reminder is scheduled.
    EXPECT_EQ(w.TitlesWithin(std::chrono::minutes(facade->config.notificationTimeMinutes + 1)),
              (std::vector<std::string>{"Pellory Hair Salon misses you"}));
}

TEST(Reminder, AGameStartedFromTheReminderSaysSo) {
    // The run with false matters as much: it fails if the two log lines are written at each start.
    for (bool fromNotification : {true, false}) {
        ReminderWorld w(fromNotification);
        EXPECT_EQ(w.t.log.Contains("App was opened with notification"), fromNotification);
        EXPECT_EQ(w.t.log.Contains("Log event notification_clicked"), fromNotification);
    }
}

// Switched off, the reminder of an earlier run still goes: none comes while switched off.
TEST(Reminder, SwitchedOffTheStartStillClearsAnEarlierReminder) {
    ReminderWorld w(false, false);
    // No component has started yet to register the channel, so the test does it before sending
    // under that id.
    w.service->RegisterChannel({game::MobileNotificationManager::kChannelId, "Default Channel", "", 3});
    pn::Notification old;
    old.title = "from yesterday";
    old.fireTime = w.now + 60min;
    std::int32_t earlier = w.service->Send(old, game::MobileNotificationManager::kChannelId);
    ASSERT_EQ(w.service->Status(earlier), pn::NotificationStatus::Scheduled);
    // The settings object comes first and is switched off before any step, so the manager already
    // finds notifications disabled when it starts.
    auto* facade = &w.t.scene.CreateObject("Zumora").AddComponent<game::GameInterface>();
    facade->config.disableNotifications = true;
    w.t.scene.CreateObject("Reminder").AddComponent<game::MobileNotificationManager>();
    w.t.Step(2);
    EXPECT_EQ(w.service->Status(earlier), pn::NotificationStatus::Unknown);
    w.t.scene.SetApplicationPause(true);
    // The old reminder was due after 60 minutes, so 48 hours would reveal it if it had survived,
    // and also one scheduled by the pause.
    EXPECT_TRUE(w.TitlesWithin(48h).empty());
}

TEST(DailyNudge, OneNudgeComesADayLater) {
    ReminderWorld w(false, false);
    auto& nudge = w.t.scene.CreateObject("Nudge").AddComponent<game::MobileNotifications>();
    w.t.Step();
    ASSERT_NE(nudge.Identifier(), -1);
    EXPECT_EQ(w.service->Status(nudge.Identifier()), pn::NotificationStatus::Scheduled);
    // The two calls add up, since each moves the clock on: nothing by 23:59, then the nudge by
    // 24:01, which pins it to one day.
    EXPECT_TRUE(w.TitlesWithin(23h + 59min).empty());
    EXPECT_EQ(w.TitlesWithin(2min), (std::vector<std::string>{game::MobileNotifications::kTitle}));
}

TEST(DailyNudge, StartingClearsTheNudgesAlreadyShown) {
    ReminderWorld w(false, false);
    w.service->RegisterChannel({game::MobileNotifications::kChannelId, "Default Channel", "Generic notifications", 3});
    pn::Notification shown;
    // A time already past makes Send deliver at once, so the status is Delivered without a step.
    shown.fireTime = w.now - 1min;
    std::int32_t old = w.service->Send(shown, game::MobileNotifications::kChannelId);
    ASSERT_EQ(w.service->Status(old), pn::NotificationStatus::Delivered);
    w.t.scene.CreateObject("Nudge").AddComponent<game::MobileNotifications>();
    w.t.Step();
    EXPECT_EQ(w.service->Status(old), pn::NotificationStatus::Unknown);
}

}  // namespace
