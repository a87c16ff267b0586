#include <gtest/gtest.h>

#include "content/services/ServicesObject.h"
#include "game/services/GameInterface.h"
#include "game/services/MobileNotificationManager.h"
#include "game/services/NotificationCenter.h"
#include "support/TestScene.h"

namespace {

namespace pn = platform::notifications;
using namespace std::chrono_literals;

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

    ReminderWorld() {
        pn::LocalNotifications::Parts parts;
        parts.dataFolder = t.data.Path();
        parts.clock = [this] { return now; };
        parts.desktop = std::make_unique<QuietDesktop>();
        service =
            &t.scene.AddSystem<game::NotificationCenter>(std::make_unique<pn::LocalNotifications>(std::move(parts)))
                 .Service();
        content::BuildServices(t.scene);
        manager = t.scene.FindObjectOfType<game::MobileNotificationManager>();
        t.Step(2);
    }
};

TEST(Reminder, NothingIsPendingWhileTheGameRuns) {
    ReminderWorld w;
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
    w.t.scene.SetApplicationPause(false);
    EXPECT_EQ(w.manager->identifier, first);
    EXPECT_EQ(w.service->Status(first), pn::NotificationStatus::Scheduled);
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
    std::int32_t id = w.manager->identifier;
    w.t.scene.Destroy(*w.t.scene.Find("Zumora"));
    w.t.Step();
    // The id cancelled at start is unknown now, so the reminder comes with the next id.
    EXPECT_EQ(w.service->Status(id), pn::NotificationStatus::Unknown);
    EXPECT_EQ(w.service->Status(id + 1), pn::NotificationStatus::Scheduled);
}

TEST(Reminder, SwitchedOffNothingIsScheduled) {
    ReminderWorld w;
    game::GameInterface::Instance()->config.disableNotifications = true;
    w.t.scene.SetApplicationPause(true);
    EXPECT_EQ(w.service->Status(w.manager->identifier), pn::NotificationStatus::Unknown);
}

TEST(Reminder, TheReminderCarriesTheGamesName) {
    ReminderWorld w;
    auto* facade = game::GameInterface::Instance();
    facade->config.mainNotificationTitle = "[GAME NAME] misses you";
    w.t.scene.SetApplicationPause(true);
    std::vector<std::string> titles;
    w.service->Subscribe([&](const pn::ReceivedNotification& r) { titles.push_back(r.notification.title); });
    w.now += std::chrono::minutes(facade->config.notificationTimeMinutes + 1);
    w.t.Step();
    EXPECT_EQ(titles, (std::vector<std::string>{"Pellory Hair Salon misses you"}));
}

}  // namespace
