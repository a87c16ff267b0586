// MobileNotificationManager: the one reminder that brings the player back. It
// is scheduled the configured number of minutes after the game last went to the
// background or came back (and when the game closes, which on the desktop is
// the same moment); a pending reminder moves, a delivered one is removed, so
// there is never more than one. While the game runs none is pending: starting
// cancels them all. Lives on the service layer's object.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "game/services/ConfigAsset.h"
#include "platform/notifications/Notification.h"

namespace game {

class MobileNotificationManager : public engine::Component {
public:
    static constexpr const char* kChannelId = "default_channel";

    platform::notifications::Channel defaultNotificationChannel;
    std::int32_t identifier = -1;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void ScheduleNotification();

private:
    int subscription_ = 0;
    std::optional<ConfigAsset> config_;
};

}  // namespace game
