#include "game/services/NotificationCenter.h"

#include "engine/Application.h"
#include "engine/Scene.h"

namespace game {

namespace {

namespace pn = platform::notifications;

// Shows nothing: the reminders are kept and reported, never put on a desktop.
class QuietDesktop : public pn::DesktopNotifier {
public:
    void Show(std::int32_t, const pn::Notification&, int) override {}
    void Close(std::int32_t) override {}
    bool Available() const override { return false; }
};

}  // namespace

NotificationCenter& NotificationCenter::Of(engine::Scene& scene) {
    if (auto* found = scene.GetSystem<NotificationCenter>()) return *found;
    pn::LocalNotifications::Parts parts;
    parts.dataFolder = scene.GetApp().DataFolder();
    // Game time from the clock's epoch: a scripted run writes the same schedule
    // every time, and nothing outside the game ever sees these times.
    parts.clock = [&scene] {
        return pn::Clock::time_point{} +
               std::chrono::duration_cast<pn::Clock::duration>(std::chrono::duration<double>(scene.time.time));
    };
    parts.desktop = std::make_unique<QuietDesktop>();
    return scene.AddSystem<NotificationCenter>(std::make_unique<pn::LocalNotifications>(std::move(parts)));
}

}  // namespace game
