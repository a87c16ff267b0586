// MediationAdNetwork: our stand-in for the mediation network: interstitials
// loaded on request, rewarded videos that load themselves once it has started
// (and again after each show or empty answer), a banner, and metadata flags
// (the child-directed flags are kept so a test can read them). It starts with
// an app key; without one it stays stopped and every load fails. Events reach
// the listener from Step.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "platform/ads/AdBannerSlot.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/AdStartup.h"

namespace platform::ads {

enum class MediationEvent {
    RewardedOpened,
    RewardedClosed,
    RewardedAvailabilityChanged,
    RewardedStarted,
    RewardedEnded,
    Rewarded,
    RewardedShowFailed,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialOpened,
    InterstitialClosed,
    BannerLoaded,
    BannerLoadFailed,
};

class MediationAdNetwork {
public:
    static constexpr const char* kName = "mediation network";
    static constexpr const char* kBannerObject = "MediationBanner";

    MediationAdNetwork(engine::Scene& scene, AdNetworkSettings settings, std::function<void(MediationEvent)> listener);

    void SetMetaData(std::string key, std::string value) { metaData_[std::move(key)] = std::move(value); }
    // The value set for the key, empty when none.
    std::string MetaData(std::string_view key) const;

    // Starts the network for interstitials, banners and rewarded videos.
    void Init(std::string_view appKey);
    bool IsInitialised() const { return startup_.Succeeded(); }
    // Logs whether the network is set up (it answers later when it is still starting).
    void ValidateIntegration() const;

    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitial_.IsReady(); }
    bool ShowInterstitial() { return interstitial_.Show(); }

    bool IsRewardedVideoAvailable() const { return rewarded_.IsReady(); }
    bool ShowRewardedVideo() { return rewarded_.Show(); }

    // A banner at the bottom; it is displayed when loaded unless hidden.
    void LoadBanner();
    void DisplayBanner() { banner_.Show(); }
    void HideBanner() { banner_.Hide(); }
    const AdBannerSlot& Banner() const { return banner_; }

    void OnApplicationPause(bool paused);
    bool IsPaused() const { return paused_; }

    void Step(float deltaTime);

private:
    void Emit(MediationEvent e) {
        if (listener_) listener_(e);
    }

    AdNetworkSettings settings_;
    std::function<void(MediationEvent)> listener_;
    AdStartup startup_;
    AdSlot interstitial_;
    AdSlot rewarded_;
    AdBannerSlot banner_;
    std::map<std::string, std::string, std::less<>> metaData_;
    std::vector<AdSlot::Event> events_;
    std::vector<AdBannerSlot::Event> bannerEvents_;
    bool initRequested_ = false;
    bool paused_ = false;
    bool wantInterstitial_ = false;
    bool wantBanner_ = false;
    bool pendingInterstitialFailure_ = false;
    bool pendingBannerFailure_ = false;
};

}  // namespace platform::ads
