// SafeVideoAdNetwork: our stand-in for the kids-safe video network: ads by
// placement id, each placement configured as an interstitial or a rewarded
// video. It has no banners. Its rewarded videos cannot be skipped: the close
// button appears once the count-down has paid. Every placement's events go to
// the one event callback, with the placement id, from Step.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Scene.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/AdStartup.h"

namespace platform::ads {

enum class SafeVideoEvent { Loaded, Empty, FailedToLoad, Shown, Ended, Closed, FailedToShow };

class SafeVideoAdNetwork {
public:
    static constexpr const char* kName = "kids-safe video network";
    using EventCallback = std::function<void(std::int32_t placementId, SafeVideoEvent event)>;

    SafeVideoAdNetwork(engine::Scene& scene, AdNetworkSettings settings);

    void Initialise() { startup_.Begin(); }
    bool IsInitialised() const { return startup_.Succeeded(); }
    // Makes the placement an interstitial or a rewarded video (a second call for
    // the same id is logged and changes nothing).
    void ConfigureInterstitial(std::int32_t placementId) { Configure(placementId, AdKind::Interstitial); }
    void ConfigureVideo(std::int32_t placementId) { Configure(placementId, AdKind::Rewarded); }
    void SetEventCallback(EventCallback callback) { callback_ = std::move(callback); }

    // A load of an unknown placement is logged and refused.
    void Load(std::int32_t placementId);
    bool IsAdAvailable(std::int32_t placementId) const;
    bool Play(std::int32_t placementId);

    void Step(float deltaTime);

private:
    void Configure(std::int32_t placementId, AdKind kind);

    engine::Scene& scene_;
    AdNetworkSettings settings_;
    AdStartup startup_;
    EventCallback callback_;
    std::map<std::int32_t, std::unique_ptr<AdSlot>> placements_;
    std::vector<AdSlot::Event> events_;
    std::vector<std::int32_t> waiting_;
};

}  // namespace platform::ads
