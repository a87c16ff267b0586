/*
 * Checks how a promotion document is chosen, cleaned and walked through. Some tests call the
 * static steps of CrossPromoData directly on parsed JSON; others place documents in a PromoWorld
 * and wake the keeper, which runs the whole path from choosing a copy to offering an app.
 * Documents and icons have to be in place before Wake, because waking is what reads them. Prepare
 * edits the document in place, and NextKey and AppCount then work on what is left.
 */
#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "game/services/CrossPromoData.h"

namespace {

using game::CrossPromoData;
using Json = nlohmann::ordered_json;
using promotest::App;
using promotest::PromoWorld;

// "APP" in a document becomes a promotable app.
std::string WithApp(std::string text) {
    // The search is case-sensitive and replaces the first match alone, so "com.stored" is left as
    // it is. Text without the marker, such as "{not json", comes back unchanged.
    auto at = text.find("APP");
    return at == std::string::npos ? text : text.replace(at, 3, App("i.png"));
}

// The two copies on the device: which one the keeper uses.
TEST(CrossPromoData, TheStoredCopyWinsOnlyOverAnOlderShippedOne) {
    struct Case {
        const char* name;
        const char* shippedVersion;  // nullptr: nothing shipped
        const char* stored;          // nullptr: nothing stored
        const char* expectedApp;     // the app the document holds
        const char* logged;
    };
    // The stored copy needs a strictly higher version: 5 beats 4, but 5 against 5 goes to the
    // shipped copy. A stored copy that cannot be read, or whose version is not a number, loses
    // even to version 1. With nothing shipped, the stored copy is used and the absence is logged.
    const Case cases[] = {
        {"stored newer", "4", R"({"data_version": 5, "com.stored": APP})", "com.stored", ""},
        {"same version", "5", R"({"data_version": 5, "com.stored": APP})", "com.shipped", ""},
        {"stored older", "6", R"({"data_version": 5, "com.stored": APP})", "com.shipped", ""},
        {"stored unreadable", "1", "{not json", "com.shipped", "could not load the stored promotion data"},
        {"stored version not a number", "1", R"({"data_version": "new", "com.stored": APP})", "com.shipped",
         "version check failed"},
        {"nothing shipped", nullptr, R"({"data_version": 5, "com.stored": APP})", "com.stored",
         "promotion data resource not found: crosspromo"},
    };
    for (const Case& c : cases) {
        PromoWorld w;
        // The version is pasted in without quotes, so it becomes a JSON number.
        if (c.shippedVersion)
            w.Ship(std::string(R"({"data_version": )") + c.shippedVersion + R"(, "com.shipped": )" + App("i.png") +
                   "}");
        if (c.stored) w.Store(WithApp(c.stored));
        auto& promo = w.Wake();
        EXPECT_EQ(promo.sCurrentKey, c.expectedApp) << c.name;
        // An empty expected message skips the log check.
        EXPECT_TRUE(!*c.logged || w.Logged(c.logged)) << c.name;
    }
}

TEST(CrossPromoData, TheRunningAppIsNeverPromotedAndItsOwnSwitchDecides) {
    struct Case {
        const char* name;
        std::string own;
        bool enabled;
        const char* logged;
    };
    // The running app is recognised by its key or by its iOS id, so the fourth case matches under
    // a foreign key. Its switch counts as on for a real true alone: a missing switch or the text
    // "yes" means off.
    const Case cases[] = {
        {"by key, switched on", R"("com.pellory.hairsalon": {"enable_cross_promo": true})", true,
         "CrossPromo: Enabled!"},
        {"by key, switched off", R"("com.pellory.hairsalon": {"enable_cross_promo": false})", false,
         "CrossPromo: Disabled!"},
        {"by key, no switch", R"("com.pellory.hairsalon": {})", false, "CrossPromo: Disabled!"},
        {"by iOS id", R"("com.other.key": {"ios_bundle_id": "com.pellory.hairsalon", "enable_cross_promo": true})",
         true, "CrossPromo: Enabled!"},
        {"switch of the wrong type", R"("com.pellory.hairsalon": {"enable_cross_promo": "yes"})", false,
         "CrossPromo: Disabled!"},
    };
    for (const Case& c : cases) {
        Json document = Json::parse(R"({"data_version": 1, )" + c.own + R"(, "com.a": )" + App("a.png") + "}");
        // The result has three states: no value when the running app has no entry, otherwise the
        // state of its switch. The entry itself is taken out of the document.
        std::optional<bool> own = CrossPromoData::Prepare(document, game::CrossPromo::kApplicationId, [](auto&) {});
        ASSERT_TRUE(own.has_value()) << c.name;
        EXPECT_EQ(*own, c.enabled) << c.name;
        // The version field is not counted as an app, and the running app's entry is gone, which
        // leaves com.a.
        EXPECT_EQ(CrossPromoData::AppCount(document), 1) << c.name;
        EXPECT_TRUE(document.contains("com.a")) << c.name;

        PromoWorld w;
        w.Ship(R"({"data_version": 1, )" + c.own + R"(, "com.a": )" + App("a.png") + "}");
        // With the icon shipped, availability depends on the switch and not on a download.
        w.ShipSprite("a");
        auto& promo = w.Wake();
        EXPECT_TRUE(w.Logged(c.logged)) << c.name;
        EXPECT_EQ(promo.IsAvailable(), c.enabled) << c.name;
    }
}

// Entries of the wrong shape are left out one by one; the rest still work.
TEST(CrossPromoData, EntriesThatCannotBePromotedAreLeftOut) {
    // Of the eight app entries seven are removed, and four of those removals give a warning. No
    // entry belongs to the running app, so Prepare returns no value.
    Json document = Json::parse(R"({
        "data_version": 3,
        "com.number": 7,
        "com.list": [1, 2],
        "com.no.flag": {"icon_filename": "x.png"},
        "com.flag.text": {"enabled_android": "true", "icon_filename": "x.png"},
        "com.flag.off": {"enabled_android": false, "icon_filename": "x.png"},
        "com.icon.number": {"enabled_android": true, "icon_filename": 5},
        "com.icon.exe": {"enabled_android": true, "icon_filename": "run.exe"},
        "com.good": {"enabled_android": true, "icon_filename": "good.png"}
    })");
    std::vector<std::string> warnings;
    auto own = CrossPromoData::Prepare(document, game::CrossPromo::kApplicationId,
                                       [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_FALSE(own.has_value());
    // Comparing the whole text also shows that the version field survives and that the kept entry
    // is not altered.
    EXPECT_EQ(document.dump(), R"({"data_version":3,"com.good":{"enabled_android":true,"icon_filename":"good.png"}})");
    // The maker's switches leave quietly; broken entries are reported.
    EXPECT_EQ(warnings.size(), 4u);
    // A document that is not an object is turned into null, so later steps find no apps in it.
    Json notAnObject = Json::array();
    EXPECT_FALSE(CrossPromoData::Prepare(notAnObject, "x", [](auto&) {}).has_value());
    EXPECT_TRUE(notAnObject.is_null());
}

TEST(CrossPromoData, TheRotationVisitsEveryAppInTheDocumentsOrder) {
    struct Case {
        const char* name;
        const char* document;
        std::vector<std::string> keys;
    };
    // From index 0 the first call returns the second app, not the first: for c, a, b the sequence
    // is a, b, c, a, b. The version field is skipped wherever it stands, and a document without
    // apps gives an empty key each time.
    const Case cases[] = {
        {"three apps", R"({"data_version": 1, "c": {}, "a": {}, "b": {}})", {"a", "b", "c", "a", "b"}},
        {"one app", R"({"data_version": 1, "a": {}})", {"a", "a", "a"}},
        {"version last", R"({"c": {}, "a": {}, "data_version": 1})", {"a", "c", "a"}},
        {"no version", R"({"c": {}, "a": {}, "b": {}})", {"a", "b", "c", "a"}},
        {"no apps", R"({"data_version": 1})", {"", ""}},
    };
    for (const Case& c : cases) {
        Json document = Json::parse(c.document);
        // The caller owns the position and passes the same variable to each call, which moves it
        // on.
        std::int32_t index = 0;
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < c.keys.size(); ++i) seen.push_back(CrossPromoData::NextKey(document, index));
        EXPECT_EQ(seen, c.keys) << c.name;
    }
}

TEST(CrossPromoData, IconNamesFromTheNetworkBecomePlainNames) {
    struct Case {
        const char* given;
        const char* kept;
    };
    // The name is cut after the last slash or backslash, then characters such as spaces, "$" and
    // brackets are dropped: "a b$(reboot).png" becomes "abreboot.png". What remains must end in
    // lower-case .png or .jpg and have a stem that does not begin with a dot; otherwise the result
    // is empty.
    const Case cases[] = {
        {"icon.png", "icon.png"},
        {"photo_2.jpg", "photo_2.jpg"},
        {"../../.config/autostart/x.png", "x.png"},
        {"..\\..\\evil.jpg", "evil.jpg"},
        {"/etc/passwd", ""},
        {"a b$(reboot).png", "abreboot.png"},
        {"icon.png.exe", ""},
        {"icon.PNG", ""},
        {".png", ""},
        {"..png", ""},
        {".hidden.png", ""},
        {"", ""},
        {"icon.gif", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CrossPromoData::IconFileName(c.given), c.kept) << c.given;
    // Length is limited as well: these 204 characters are refused although the ending is right.
    EXPECT_EQ(CrossPromoData::IconFileName(std::string(200, 'a') + ".png"), "");
    // Both endings are dropped, so a .png and a .jpg with the same stem share one sprite name.
    EXPECT_EQ(CrossPromoData::SpriteName("petvet.png"), "petvet");
    EXPECT_EQ(CrossPromoData::SpriteName("petvet.jpg"), "petvet");
}

TEST(CrossPromoData, ADocumentOfTheRunningAppOnlyNeverOffersTheDialog) {
    PromoWorld w;
    w.Ship(R"({"data_version": 1, "com.pellory.hairsalon": {"enable_cross_promo": true, "enabled_android": true}})");
    auto& promo = w.Wake();
    // The switch of the removed entry still takes effect, but with no app left the current key is
    // empty, and that alone keeps the promotion from being offered.
    EXPECT_TRUE(promo.bCrossPromoEnabled);
    EXPECT_EQ(promo.sCurrentKey, "");
    EXPECT_FALSE(promo.IsAvailable());
}

}  // namespace
