#include "game/services/MobileNotifications.h"

#include "engine/Scene.h"
#include "game/services/NotificationCenter.h"

namespace game {

namespace pn = platform::notifications;

void MobileNotifications::Start() {
    auto& service = NotificationCenter::Of(GetScene()).Service();
    service.CancelAllDisplayed();
    service.RegisterChannel({kChannelId, "Default Channel", "Generic notifications", 3});
    pn::Notification nudge;
    nudge.title = kTitle;
    nudge.fireTime = service.Now() + kDelay;
    identifier_ = service.Send(nudge, kChannelId);
    if (service.Status(identifier_) != pn::NotificationStatus::Scheduled) return;
    service.CancelAllDisplayed();
    // Sent once more under its own id: a second send without it would leave
    // two nudges pending for the same moment.
    service.SendWithId(nudge, kChannelId, identifier_);
}

}  // namespace game
