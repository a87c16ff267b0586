/*
 * Every route to a reminder ends in ScheduleNotification: Start, pause and resume, closing, and
 * the callback handed to the facade. The method acts on what the service says about identifier,
 * the id of the last reminder sent, so repeated calls move or replace one reminder instead of
 * adding more. Start runs it once before cancelling everything, which leaves the channel
 * registered and the settings remembered.
 */
#include "game/services/MobileNotificationManager.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/services/BackendSystem.h"
#include "game/services/GameInterface.h"
#include "game/services/NotificationCenter.h"

namespace game {

namespace pn = platform::notifications;

void MobileNotificationManager::Start() {
    auto& service = NotificationCenter::Of(GetScene()).Service();
    // The facade keeps this callback, so it holds a handle and does nothing once this component is
    // gone.
    if (auto* facade = GameInterface::Instance())
        facade->scheduleNotification = [self = engine::Handle<MobileNotificationManager>(this)] {
            if (self) self->ScheduleNotification();
        };
    ScheduleNotification();
    subscription_ = service.Subscribe([](const pn::ReceivedNotification& received) {
        engine::Log::Info(
            "Notification received :{}\n\n Notification received: \n .Title: {}\n .Body: {}\n .Channel: {}",
            received.id, received.notification.title, received.notification.text, received.channel);
    });
    if (service.WasOpenedFromNotification()) {
        engine::Log::Info("App was opened with notification");
        if (auto* backend = BackendSystem::Instance()) backend->AnalyticsLogEvent("notification_clicked");
    }
    // None pending while the game runs; the next pause schedules the reminder
    // again, finding the cancelled id unknown.
    service.CancelAll();
}

void MobileNotificationManager::OnApplicationPause(bool) { ScheduleNotification(); }

void MobileNotificationManager::OnDestroy() {
    // Closing the game is its last trip to the background.
    ScheduleNotification();
    // Zero means Start never subscribed, so there is nothing to take back.
    if (subscription_) NotificationCenter::Of(GetScene()).Service().Unsubscribe(subscription_);
}

// Each call copies the facade's settings into config_, which is what OnDestroy falls back on.
// Without a facade or an earlier copy there is nothing to schedule from.
void MobileNotificationManager::ScheduleNotification() {
    // The facade may be gone first when the game closes; its last settings serve.
    if (auto* facade = GameInterface::Instance())
        config_ = facade->config;
    else if (!config_)
        return;
    const ConfigAsset& config = *config_;
    if (config.disableNotifications) return;

    pn::Notification reminder;
    reminder.title = GameInterface::WithProductName(config.mainNotificationTitle);
    reminder.text = GameInterface::WithProductName(config.mainNotificationMessage);
    reminder.smallIcon = "icon_small";
    reminder.largeIcon = "icon_large";
    auto& service = NotificationCenter::Of(GetScene()).Service();
    // Counted from this call, so each call pushes the reminder back: with 60 minutes configured, a
    // pause at 10:00 and a return at 10:20 move it from 11:00 to 11:20.
    reminder.fireTime = service.Now() + std::chrono::minutes(config.notificationTimeMinutes);
    // Still -1 means no reminder has been sent yet. The channel is registered first because Send
    // names it.
    if (identifier == -1) {
        defaultNotificationChannel = {kChannelId, "Default Channel", "For Generic notifications", 3};
        service.RegisterChannel(defaultNotificationChannel);
        identifier = service.Send(reminder, kChannelId);
        return;
    }
    switch (service.Status(identifier)) {
        case pn::NotificationStatus::Scheduled:
            // Sending under the same id replaces the pending reminder; a plain Send would add a
            // second one.
            service.SendWithId(reminder, kChannelId, identifier);
            break;
        case pn::NotificationStatus::Delivered:
            // Only clears the shown reminder; this call sends no new one.
            service.Cancel(identifier);
            break;
        // The id was cancelled, as Start does, so a new reminder is sent and its id kept for the
        // next call.
        case pn::NotificationStatus::Unknown:
            identifier = service.Send(reminder, kChannelId);
            break;
        case pn::NotificationStatus::Unavailable:
            break;
    }
}

}  // namespace game
