// AdSystem: the salon's ad mediation over the three networks (our stand-ins in
// platform/ads). Every request walks `networkOrder`, built by FirstSceneLoaded
// from the remote priorities, and takes the first network with an ad ready.
//
// Rules a caller can rely on:
// - Interstitials show only at the salon's natural breaks (IsNaturalBreak),
//   never while a customer is being seated or released, never within
//   `interstitialTime` of the last one, never while another ad is on screen, and
//   never in the player's calm mode (rewarded ads and the banner are not touched).
// - The rewarded completion callback runs exactly once per ShowRewardedAd, with
//   true when the reward is earned: at once when no ad can be shown (false) or
//   ads are off (true); else when the ad pays, fails, or closes unpaid and no
//   late reward comes within the grace period; at the latest when the ad system
//   goes away (true only if the reward had been earned). The state is reset
//   before the callback runs, so the callback may ask for the next ad. It may
//   run from OnDestroy while the scene is torn down: capture Handles, not pointers.
// - `disableAds`, `noAds` or the remote "ad_disable" = 1 turn every ad off: no
//   network is started, nothing is shown, rewards are granted without an ad.
// - A missing or stopped network is skipped; no request ever fails because of it.
//
// Set `settings`, `services`, `standIns` and `startupLoaderPresent` before the
// component starts. Network events and every countdown run in Update, on the
// scene clock.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdSettings.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/KidsAdNetwork.h"
#include "platform/ads/MediationAdNetwork.h"
#include "platform/ads/SafeVideoAdNetwork.h"

namespace game {

class AdSystem : public Singleton<AdSystem> {
public:
    using RewardedCallback = std::function<void(bool bSuccess)>;

    static constexpr const char* kUnknownPlace = "unknown";
    // The longest grace period the remote "ad_timeout" may ask for.
    static constexpr int kMaxRewardedTimeoutSeconds = 30;
    // Metadata flags for the mediated networks: this is a game for children.
    static constexpr const char* kAgeRestrictedKey = "is_age_restricted_user";
    static constexpr const char* kChildDirectedKey = "tag_for_child_directed_treatment";

    AdSettings settings;
    AdServices services;
    // How the stand-in networks behave; read from the assets when not given.
    std::optional<platform::ads::AdStandInSettings> standIns;
    // A start-up loader runs FirstSceneLoaded when it hands over; without one Start does.
    bool startupLoaderPresent = false;

    std::array<AdNetworkConfig, 3> networkOrder{};
    RewardedCallback adCallbackFunction;
    std::string interstitialPlace = kUnknownPlace;
    std::string rewardedPlace = kUnknownPlace;
    float rewardedAdTimeoutTimer = 0;
    float bannerLoadCooldownTimer = 0;
    bool rewardedAdOpen = false;
    bool rewardedAdRewarded = false;
    bool interstitialAdOpen = false;
    bool bannerVisible = false;
    bool bannerLoaded = false;
    bool bannerFirstLoadCalled = false;
    bool bannerFailedToLoad = false;
    std::int32_t nextBannerService = 0;
    float coolDownTimer = 0;
    float coolDownTime = 30;
    float interstitalCoolDownTimer = 0;
    float interstitalCoolDownTime = 30;
    float interstitialTime = 10;
    float dontShowInterstitialTimer = 0;

    AdSystem();

    // The places where the game pauses by itself: an interstitial may show only there.
    static bool IsNaturalBreak(std::string_view place);
    bool AdsDisabled() const { return settings.disableAds || settings.noAds; }

    void FirstSceneLoaded();
    // Copies the remote "ad_disable", "ad_timeout" and "ad_retry_cooldown" over
    // the settings (each read with the current value as default; "ad_disable"
    // turns ads off exactly when it is 1; "ad_timeout" is kept within 0 to
    // kMaxRewardedTimeoutSeconds). Run at start and by FirstSceneLoaded; run it again
    // when a new configuration arrives.
    void RefreshAdParameters();

    bool ShowInterstitial(std::string_view place);
    void ShowRewardedAd(std::string_view place, RewardedCallback callback, bool force);
    bool IsRewardedVideoAvailable(bool force);
    void ShowBanner();
    void HideBanner();
    bool IsBannerVisible() const;
    void CheckNextBannerService(bool increment);

    // The networks, none while ads are off (tests drive them through these).
    platform::ads::KidsAdNetwork* Kids() const { return kids_.get(); }
    platform::ads::SafeVideoAdNetwork* SafeVideo() const { return safeVideo_.get(); }
    platform::ads::MediationAdNetwork* Mediation() const { return mediation_.get(); }

    // Where the networks' events arrive (from their steps in Update). Public so
    // that a test can play an SDK's own order of events, late rewards included.
    void OnKidsEvent(platform::ads::KidsAdEvent e);
    void OnSafeVideoEvent(std::int32_t placementId, platform::ads::SafeVideoEvent e);
    void OnMediationEvent(platform::ads::MediationEvent e);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void StartNetworks();
    void ResetRewardedState();
    // Answers the rewarded request in flight, if any, exactly once.
    void FinishRewarded(bool success);
    void StartGracePeriod();
    void StartInterstitialCooldown() { interstitalCoolDownTimer = interstitalCoolDownTime; }
    bool ShowInterstitialOn(AdNetwork network);
    bool ShowRewardedOn(AdNetwork network, RewardedCallback& callback);

    std::unique_ptr<platform::ads::KidsAdNetwork> kids_;
    std::unique_ptr<platform::ads::SafeVideoAdNetwork> safeVideo_;
    std::unique_ptr<platform::ads::MediationAdNetwork> mediation_;
    bool graceRunning_ = false;
};

}  // namespace game
