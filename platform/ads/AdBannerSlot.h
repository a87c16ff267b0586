// AdBannerSlot: a stand-in network's banner: a strip along the bottom of the
// screen with a house ad. A load answers after the network's latency (fill rate
// and failures as for full-screen ads); the strip exists once a banner has
// loaded and shows while the banner is wanted visible. Events come out of Step.
// The strip is the object named by `objectName` (e.g. "KidsBanner"), its text
// "NAME/Strip/Headline".
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "platform/ads/AdNetworkSettings.h"

namespace platform::ads {

class AdBannerSlot {
public:
    enum class Event { Loaded, NoFill, LoadFailed };
    static constexpr int kSortingOrder = 31000;
    // The strip's height in screen pixels; what lies along the bottom moves up by it.
    static constexpr float kHeight = 90;

    AdBannerSlot(engine::Scene& scene, const AdNetworkSettings& settings, std::string objectName);
    // The strip goes with its slot.
    ~AdBannerSlot();
    AdBannerSlot(const AdBannerSlot&) = delete;
    AdBannerSlot& operator=(const AdBannerSlot&) = delete;

    // A new banner; the strip shows once it has loaded if `showWhenLoaded`.
    void Load(bool showWhenLoaded);
    void Show();
    void Hide();
    bool IsLoaded() const { return loaded_; }
    bool IsLoading() const { return loading_; }
    // The strip is on screen.
    bool IsShowing() const;

    void Step(float deltaTime, std::vector<Event>& events);

private:
    void BuildStrip();

    engine::Scene& scene_;
    const AdNetworkSettings& settings_;
    std::string objectName_;
    engine::Handle<engine::SceneObject> strip_;
    float loadTimer_ = 0;
    bool loading_ = false;
    bool loaded_ = false;
    bool wanted_ = false;
};

}  // namespace platform::ads
