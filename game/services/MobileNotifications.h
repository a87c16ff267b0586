// MobileNotifications: the plain daily nudge. When it starts it clears the
// reminders already shown and schedules "The hair salon is open!" a day ahead
// on its own channel, with no settings and no icons. The game's reminder is
// MobileNotificationManager's (configured, moved at every pause); a scene that
// wants only this fixed nudge adds this component instead.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/Component.h"

namespace game {

class MobileNotifications : public engine::Component {
public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kTitle = "The hair salon is open!";
    static constexpr std::chrono::hours kDelay{24};

    void Start() override;

    // The id of the nudge it scheduled; -1 before it started or when the service refused.
    std::int32_t Identifier() const { return identifier_; }

private:
    std::int32_t identifier_ = -1;
};

}  // namespace game
