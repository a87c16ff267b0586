/*
 * Checks how the game settings are read from JSON text and what happens when that text is
 * incomplete, wrong or absent. FromJson is fed literal text, while Load goes through a Resources
 * object, once over an empty folder and once over the game's own resources. Reading never fails
 * outright: a value that cannot be used leaves the default in place and a warning in the log. The
 * tests therefore look at both the resulting fields and a LogCapture opened before the read.
 */
#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "game/services/ConfigAsset.h"
#include "support/TestScene.h"

namespace {

using game::ConfigAsset;

TEST(ConfigAsset, ANewAssetHasTheDocumentedValues) {
    ConfigAsset c = ConfigAsset::FromJson("{}");
    EXPECT_EQ(c.sceneToLoad, "");
    EXPECT_FALSE(c.usePrivacyPopup);
    EXPECT_EQ(c.crossPromoCooldown, 30);
    EXPECT_EQ(c.crossPromoTimeout, 10);
    EXPECT_EQ(c.mainNotificationTitle, "[GAME NAME]");
    EXPECT_EQ(c.mainNotificationMessage, "New and exciting challenges await you");
    EXPECT_EQ(c.notificationTimeMinutes, 1440);
    EXPECT_EQ(c.dontShowInterstitialsUntilLevel, 6);
    EXPECT_TRUE(c.showInterstitialOnLevelRestart);
    EXPECT_TRUE(c.showInterstitialOnReturningToMenu);
    EXPECT_EQ(c.rewardedAdTimeoutInSeconds, 2);
    EXPECT_EQ(c.interstitialCooldownInSeconds, 30);
    EXPECT_EQ(c.bannerLoadRetryCooldownInSeconds, 10);
    EXPECT_TRUE(c.startWithBannerVisible);
    EXPECT_EQ(c.backgroundColor.a, 0);
}

// A field of the wrong kind keeps the new asset's value, with a warning naming it.
TEST(ConfigAsset, MistypedFieldsKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* key;
    };
    // Numbers must be whole and fit their field: 99999999999 is beyond a 32-bit integer, whose
    // largest value is 2147483647. A 1 does not count as true. A colour needs four numbers, and
    // one bad element refuses the whole array, so red stays 0 although the first element is 1.
    const Case cases[] = {
        {R"({"notificationTimeMinutes": "60"})", "notificationTimeMinutes"},
        {R"({"notificationTimeMinutes": 99999999999})", "notificationTimeMinutes"},
        {R"({"notificationTimeMinutes": 1.5})", "notificationTimeMinutes"},
        {R"({"crossPromoCooldown": 1e300})", "crossPromoCooldown"},
        {R"({"usePrivacyPopup": 1})", "usePrivacyPopup"},
        {R"({"urlPrivacy": 5})", "urlPrivacy"},
        {R"({"backgroundColor": [1, 0, 0]})", "backgroundColor"},
        {R"({"backgroundColor": [1, 0, "x", 1]})", "backgroundColor"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        ConfigAsset asset = ConfigAsset::FromJson(c.json);
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, c.key)) << c.json;
        // The defaults are compared after each case, so a bad field that disturbed one of the
        // others would show up too.
        EXPECT_EQ(asset.notificationTimeMinutes, 1440) << c.json;
        EXPECT_EQ(asset.crossPromoCooldown, 30) << c.json;
        EXPECT_FALSE(asset.usePrivacyPopup) << c.json;
        EXPECT_EQ(asset.urlPrivacy, "") << c.json;
        EXPECT_EQ(asset.backgroundColor.r, 0) << c.json;
    }
}

TEST(ConfigAsset, ADamagedOrMissingAssetGivesTheDefaults) {
    // The first two texts do not parse at all; the last two are valid JSON but not objects. Both
    // kinds count as damaged.
    for (const char* text : {"", "[", "[1, 2]", "null"}) {
        engine::LogCapture log;
        ConfigAsset c = ConfigAsset::FromJson(text);
        EXPECT_EQ(c.notificationTimeMinutes, 1440) << text;
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "ZumoraConfig is damaged")) << text;
    }
    testsupport::TestScene t;
    // The scene's data folder holds no settings asset, so the log says "not found" rather than
    // "damaged".
    engine::Resources empty(t.data.Path());
    engine::LogCapture log;
    EXPECT_EQ(ConfigAsset::Load(empty).crossPromoTimeout, 10);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "ZumoraConfig not found"));
}

// The shipped settings: the loader asks for consent, then opens the salon.
TEST(ConfigAsset, TheShippedAssetReadsWithoutAWarning) {
    testsupport::TestScene t;
    engine::LogCapture log;
    ConfigAsset c = ConfigAsset::Load(t.app.GetResources());
    EXPECT_EQ(c.sceneToLoad, "Salon");
    EXPECT_TRUE(c.usePrivacyPopup);
    EXPECT_TRUE(c.urlPrivacy.starts_with("https://"));
    EXPECT_TRUE(c.urlEula.starts_with("https://"));
    EXPECT_FALSE(log.Contains(engine::Log::Level::Warning, "ZumoraConfig"));
}

}  // namespace
