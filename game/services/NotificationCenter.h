// NotificationCenter: the scene's one local-notification service, shared by the
// reminder components and polled at the start of every frame. The game's front
// end opens it for a player (with the data folder, the game's path and whether
// a reminder started the game); without that (headless runs, tests, tools) the
// scene gets one over the data folder that shows nothing outside the game and
// counts time as game time.
#pragma once

#include <memory>

#include "engine/SceneSystem.h"
#include "platform/notifications/LocalNotifications.h"

namespace game {

class NotificationCenter : public engine::SceneSystem {
public:
    explicit NotificationCenter(std::unique_ptr<platform::notifications::LocalNotifications> service)
        : service_(std::move(service)) {}

    // The scene's center; made over the data folder, showing nothing outside
    // the game, when the front end opened none.
    static NotificationCenter& Of(engine::Scene& scene);

    platform::notifications::LocalNotifications& Service() { return *service_; }

    void BeginFrame(engine::Scene&) override { service_->Poll(); }

private:
    std::unique_ptr<platform::notifications::LocalNotifications> service_;
};

}  // namespace game
