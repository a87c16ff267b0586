// KidsAdNetwork: our stand-in for the kids' ad network: interstitial, rewarded
// and banner ads shown as house cards. It starts up by itself (after its
// latency); loads asked for meanwhile wait for it. Its events reach the
// listener from Step, on the main thread, in the order they happened.
#pragma once

#include <functional>
#include <vector>

#include "engine/Scene.h"
#include "platform/ads/AdBannerSlot.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/AdStartup.h"

namespace platform::ads {

enum class KidsAdEvent {
    InitSucceeded,
    InitFailed,
    InterstitialOpened,
    InterstitialClosed,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialNoOffers,
    RewardedDone,
    RewardedStarted,
    RewardedOpened,
    RewardedClosed,
    RewardedReady,
    RewardedLoadFailed,
    RewardedNoOffers,
    BannerReady,
    BannerNoOffers,
};

class KidsAdNetwork {
public:
    static constexpr const char* kName = "kids' network";
    static constexpr const char* kBannerObject = "KidsBanner";

    KidsAdNetwork(engine::Scene& scene, AdNetworkSettings settings, std::function<void(KidsAdEvent)> listener);

    bool IsInitialised() const { return startup_.Succeeded(); }

    void LoadInterstitial();
    bool IsInterstitialLoaded() const { return interstitial_.IsReady(); }
    bool ShowInterstitial() { return interstitial_.Show(); }

    void LoadRewarded();
    bool IsRewardedLoaded() const { return rewarded_.IsReady(); }
    bool ShowRewarded() { return rewarded_.Show(); }

    // The banner shows at the bottom as soon as it has loaded.
    void LoadBanner();
    void ShowBanner() { banner_.Show(); }
    void HideBanner() { banner_.Hide(); }
    const AdBannerSlot& Banner() const { return banner_; }

    void Step(float deltaTime);

private:
    AdNetworkSettings settings_;
    std::function<void(KidsAdEvent)> listener_;
    AdStartup startup_;
    AdSlot interstitial_;
    AdSlot rewarded_;
    AdBannerSlot banner_;
    std::vector<AdSlot::Event> events_;
    std::vector<AdBannerSlot::Event> bannerEvents_;
    bool wantInterstitial_ = false;
    bool wantRewarded_ = false;
    bool wantBanner_ = false;
};

}  // namespace platform::ads
