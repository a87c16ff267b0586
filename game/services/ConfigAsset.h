// ConfigAsset: the service layer's settings, authored as the JSON resource
// "ZumoraConfig" (assets/ZumoraConfig.json). Every field has the value
// a new asset has; a missing field keeps it, a field of the wrong type keeps it
// with a warning. The game works on a copy (GameInterface::config), so changes
// at run time never touch what was loaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Resources.h"

namespace game {

struct ConfigAsset {
    static constexpr const char* kResource = "ZumoraConfig";

    std::string sceneToLoad;
    bool useAgePopup = false;
    bool usePrivacyPopup = false;
    engine::Color backgroundColor{0, 0, 0, 0};
    bool disableCrossPromo = false;
    float crossPromoCooldown = 30;
    float crossPromoTimeout = 10;
    std::string mainNotificationTitle = "[GAME NAME]";
    std::string mainNotificationMessage = "New and exciting challenges await you";
    bool disableNotifications = false;
    std::int32_t notificationTimeMinutes = 1440;
    bool disableAds = false;
    std::int32_t dontShowInterstitialsUntilLevel = 6;
    bool showInterstitialOnLevelRestart = true;
    bool showInterstitialOnReturningToMenu = true;
    std::string mediationAppKey_iOS;
    std::string mediationAppKey_Android;
    std::string mediationAppKey_Amazon;
    std::int32_t safeVideoInterstitialID_iOS = 0;
    std::int32_t safeVideoInterstitialID_Android = 0;
    std::int32_t safeVideoRewardedID_iOS = 0;
    std::int32_t safeVideoRewardedID_Android = 0;
    float rewardedAdTimeoutInSeconds = 2;
    float interstitialCooldownInSeconds = 30;
    float bannerLoadRetryCooldownInSeconds = 10;
    bool startWithBannerVisible = true;
    bool disableRequestReview = false;
    std::string urlPrivacy;
    std::string urlEula;
    bool buildForAmazon = false;

    // The settings in a JSON object; fields it lacks or mistypes keep their values.
    static ConfigAsset FromJson(std::string_view text);
    // The "ZumoraConfig" resource; a new asset's values, with a warning, when it
    // is missing or damaged.
    static ConfigAsset Load(const engine::Resources& resources);
};

}  // namespace game
