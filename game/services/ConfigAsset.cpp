/*
 * Turns JSON text into a complete ConfigAsset. Load fetches the text and hands it to FromJson,
 * which starts from a default-built asset and passes each field to the Read overload that its C++
 * type selects. A Read writes its field only after the value has passed the type check, so a bad
 * entry costs that one setting and shows up in the log.
 */
#include "game/services/ConfigAsset.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/JsonNumbers.h"
#include "engine/Log.h"

namespace game {

namespace {

using nlohmann::json;

void Warn(std::string_view key, std::string_view wanted) {
    engine::Log::Warning("ZumoraConfig: \"{}\" is not {}; keeping its default", key, wanted);
}

// A missing key returns silently; only a value that is present but of the wrong type warns.
// Nothing is converted: neither 1 nor the text "true" counts as a boolean.
void Read(const json& doc, const char* key, bool& field) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_boolean())
        field = it->get<bool>();
    else
        Warn(key, "true or false");
}

// The fit test has to come before the read, because get<std::int32_t> casts a JSON number without
// checking its range.
void Read(const json& doc, const char* key, std::int32_t& field) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (engine::JsonNumbers::IntFits(*it) == engine::JsonNumbers::Fit::Fits)
        field = it->get<std::int32_t>();
    else
        Warn(key, "a whole number in range");
}

void Read(const json& doc, const char* key, float& field) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (engine::JsonNumbers::FloatFits(*it) == engine::JsonNumbers::Fit::Fits)
        field = it->get<float>();
    else
        Warn(key, "a finite number");
}

void Read(const json& doc, const char* key, std::string& field) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_string())
        field = it->get<std::string>();
    else
        Warn(key, "a text");
}

// Takes all four channels or none. The values gather in a copy first, so [1, 0.5, "x", 1] fails at
// the third channel and leaves the whole field as it was.
void Read(const json& doc, const char* key, engine::Color& field) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    float channels[4] = {field.r, field.g, field.b, field.a};
    bool ok = it->is_array() && it->size() == 4;
    // Testing ok in the condition keeps anything but an array of four from being indexed, and
    // stops at the first bad channel.
    for (std::size_t i = 0; ok && i < 4; ++i) {
        ok = (*it)[i].is_number() && std::isfinite((*it)[i].get<double>());
        if (ok) channels[i] = (*it)[i].get<float>();
    }
    if (ok)
        field = {channels[0], channels[1], channels[2], channels[3]};
    else
        Warn(key, "four numbers (red, green, blue, alpha)");
}

}  // namespace

ConfigAsset ConfigAsset::FromJson(std::string_view text) {
    ConfigAsset c;
    // With exceptions switched off, a syntax error gives a discarded value instead of a throw.
    // Valid JSON that is not an object is refused as well: find would report each key as missing,
    // and the defaults would come back without a warning.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning("ZumoraConfig is damaged; using the default settings");
        return c;
    }
    // The declared type of the field decides what is accepted: {"crossPromoCooldown": "45"} hands
    // a text to the float overload, which warns and keeps 30. A new field needs its own line here,
    // or its JSON value is ignored without a word.
    Read(doc, "sceneToLoad", c.sceneToLoad);
    Read(doc, "useAgePopup", c.useAgePopup);
    Read(doc, "usePrivacyPopup", c.usePrivacyPopup);
    Read(doc, "backgroundColor", c.backgroundColor);
    Read(doc, "disableCrossPromo", c.disableCrossPromo);
    Read(doc, "crossPromoCooldown", c.crossPromoCooldown);
    Read(doc, "crossPromoTimeout", c.crossPromoTimeout);
    Read(doc, "mainNotificationTitle", c.mainNotificationTitle);
    Read(doc, "mainNotificationMessage", c.mainNotificationMessage);
    Read(doc, "disableNotifications", c.disableNotifications);
    Read(doc, "notificationTimeMinutes", c.notificationTimeMinutes);
    Read(doc, "disableAds", c.disableAds);
    Read(doc, "dontShowInterstitialsUntilLevel", c.dontShowInterstitialsUntilLevel);
    Read(doc, "showInterstitialOnLevelRestart", c.showInterstitialOnLevelRestart);
    Read(doc, "showInterstitialOnReturningToMenu", c.showInterstitialOnReturningToMenu);
    Read(doc, "mediationAppKey_iOS", c.mediationAppKey_iOS);
    Read(doc, "mediationAppKey_Android", c.mediationAppKey_Android);
    Read(doc, "mediationAppKey_Amazon", c.mediationAppKey_Amazon);
    Read(doc, "safeVideoInterstitialID_iOS", c.safeVideoInterstitialID_iOS);
    Read(doc, "safeVideoInterstitialID_Android", c.safeVideoInterstitialID_Android);
    Read(doc, "safeVideoRewardedID_iOS", c.safeVideoRewardedID_iOS);
    Read(doc, "safeVideoRewardedID_Android", c.safeVideoRewardedID_Android);
    Read(doc, "rewardedAdTimeoutInSeconds", c.rewardedAdTimeoutInSeconds);
    Read(doc, "interstitialCooldownInSeconds", c.interstitialCooldownInSeconds);
    Read(doc, "bannerLoadRetryCooldownInSeconds", c.bannerLoadRetryCooldownInSeconds);
    Read(doc, "startWithBannerVisible", c.startWithBannerVisible);
    Read(doc, "disableRequestReview", c.disableRequestReview);
    Read(doc, "urlPrivacy", c.urlPrivacy);
    Read(doc, "urlEula", c.urlEula);
    Read(doc, "buildForAmazon", c.buildForAmazon);
    return c;
}

ConfigAsset ConfigAsset::Load(const engine::Resources& resources) {
    auto text = resources.LoadText(kResource);
    if (!text) {
        engine::Log::Warning("ZumoraConfig not found; using the default settings");
        return {};
    }
    return FromJson(*text);
}

}  // namespace game
