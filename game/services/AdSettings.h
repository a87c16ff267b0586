// AdSettings: what the ad system reads from the framework settings, under their
// names there, plus the player's `noAds` (the command line's --no-ads).
// AdServices: what it asks of the rest of the game, each with a default that
// keeps the ad system working alone (in tests, before the service layer is
// wired): configuration lookups give the caller's default, events go to the
// log, nothing is ever loading and calm mode is off.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game {

struct AdSettings {
    bool disableAds = false;
    bool noAds = false;
    bool buildForAmazon = false;
    std::string mediationAppKey_Android = "pellory-salon-desktop";
    std::string mediationAppKey_Amazon = "pellory-salon-desktop";
    std::int32_t safeVideoInterstitialID_Android = 1;
    std::int32_t safeVideoRewardedID_Android = 2;
    float rewardedAdTimeoutInSeconds = 2;
    float bannerLoadRetryCooldownInSeconds = 10;
    bool startWithBannerVisible = true;
};

struct AdServices {
    // The remote configuration's integer under `key`, else `fallback`.
    std::function<int(std::string_view key, int fallback)> getConfigInt;
    // An analytics event with one text parameter.
    std::function<void(std::string_view event, std::string_view parameter, std::string_view value)> logEvent;
    // A customer is being seated or released (the salon's loading overlay is up).
    std::function<bool()> isLoading;
    // The player's calm mode is on: no interstitial at all.
    std::function<bool()> isCalm;

    int GetConfigInt(std::string_view key, int fallback) const;
    void LogEvent(std::string_view event, std::string_view parameter, std::string_view value) const;
    bool IsLoading() const { return isLoading && isLoading(); }
    bool IsCalm() const { return isCalm && isCalm(); }
};

}  // namespace game
