// Which configuration the game starts with, and how lookups read it.
#include <gtest/gtest.h>

#include "ServiceWorld.h"
#include "game/services/ConfigValues.h"
#include "support/TestScene.h"

namespace {

using engine::Log::Level;
using game::BackendSystem;
using testsupport::ServiceWorld;

// A row sets up a local config.dat, a shipped resource, both or neither, runs one start, and reads
// the "from" field to see which copy ended up in config_data. When both copies are usable, the
// local one is expected only with a strictly higher version: 5 against 4 gives "local", 5 against
// 5 gives "shipped". If either version cannot be read as a number, the shipped copy is expected,
// while the text "5" still counts as 5.
TEST(BackendConfigChoice, LocalAgainstShippedCopy) {
    struct Case {
        const char* name;
        const char* local;       // nullptr: no config.dat
        const char* shipped;     // nullptr: no resource
        const char* expectFrom;  // nullptr: no configuration
        // Parts of messages that must appear at Error level. An empty list is a check too: it
        // means that the start may log no error except the one about dependencies.
        std::vector<const char*> errors;
    };
    const Case cases[] = {
        {"first start", nullptr, R"({"data_version": 4, "from": "shipped"})", "shipped", {}},
        {"local newer",
         R"({"data_version": 5, "from": "local"})",
         R"({"data_version": 4, "from": "shipped"})",
         "local",
         {}},
        {"same version",
         R"({"data_version": 5, "from": "local"})",
         R"({"data_version": 5, "from": "shipped"})",
         "shipped",
         {}},
        {"shipped newer",
         R"({"data_version": 5, "from": "local"})",
         R"({"data_version": 6, "from": "shipped"})",
         "shipped",
         {}},
        {"version as text",
         R"({"data_version": "5", "from": "local"})",
         R"({"data_version": 4, "from": "shipped"})",
         "local",
         {}},
        {"damaged local",
         R"({"data_version": 5, "fro)",
         R"({"data_version": 4, "from": "shipped"})",
         "shipped",
         {"Could not load the local configuration"}},
        {"local not an object",
         "[1, 2]",
         R"({"data_version": 4, "from": "shipped"})",
         "shipped",
         {"Could not load the local configuration"}},
        {"no resource",
         R"({"data_version": 5, "from": "local"})",
         nullptr,
         "local",
         {"Configuration resource not found: config"}},
        {"empty resource",
         R"({"data_version": 5, "from": "local"})",
         "  \n ",
         "local",
         {"Configuration resource not found: config"}},
        {"damaged resource",
         R"({"data_version": 5, "from": "local"})",
         "{oops",
         "local",
         {"Could not parse the shipped configuration", "Configuration resource not found: config"}},
        {"resource is null", nullptr, "null", nullptr, {"Configuration resource not found: config"}},
        {"nothing at all", nullptr, nullptr, nullptr, {"Configuration resource not found: config"}},
        {"unreadable version",
         R"({"data_version": "v5", "from": "local"})",
         R"({"data_version": 4, "from": "shipped"})",
         "shipped",
         {"Configuration version check failed; the default values are used"}},
        {"shipped without version",
         R"({"data_version": 5, "from": "local"})",
         R"({"from": "shipped"})",
         "shipped",
         {"Configuration version check failed; the default values are used"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceWorld world(c.shipped);
        // The local file is written before the backend is added, so it is in place whenever
        // start-up looks for it.
        if (c.local) world.WriteLocalConfig(c.local);
        auto& backend = world.AddBackend();
        world.fake->dependencies = platform::backend::DependencyStatus::Unavailable;  // no sign-in, no download
        world.Step();
        if (c.expectFrom) {
            // The type is asserted first because indexing a null JSON value with a key would turn
            // it into an object and hide the missing configuration. A failed assert leaves the
            // whole test, so later rows do not run.
            ASSERT_TRUE(backend.config_data.is_object());
            EXPECT_EQ(backend.config_data["from"], c.expectFrom);
        } else {
            EXPECT_TRUE(backend.config_data.is_null());
        }
        // Rows that expect errors check only that these are present; further errors do not fail
        // them.
        for (const char* error : c.errors) EXPECT_TRUE(world.log.Contains(Level::Error, error)) << error;
        if (c.errors.empty()) {
            // The unavailable dependencies set above cause an error of their own in each row, so
            // lines that mention them are passed over.
            for (const auto& line : world.log.Lines())
                if (line.level == Level::Error && line.text.find("dependencies") == std::string::npos)
                    ADD_FAILURE() << line.text;
        }
    }
}

// This test builds the backend in a plain TestScene and supplies no configuration text, so the
// values read below come from what the game itself ships.
TEST(BackendConfigChoice, TheShippedConfigurationIsComplete) {
    testsupport::TestScene world;
    auto& backend = world.scene.CreateObject("Backend").AddComponent<BackendSystem>();
    auto fake = std::make_unique<testsupport::FakeBackend>();
    fake->dependencies = platform::backend::DependencyStatus::Unavailable;
    // The fake is handed over before the first frame. Its fields have to be set before the move,
    // since the local pointer is null afterwards.
    backend.backend = std::move(fake);
    world.Step();
    ASSERT_TRUE(backend.config_data.is_object());
    EXPECT_FALSE(world.log.Contains(engine::Log::Level::Error, "configuration"));
    EXPECT_GT(backend.GetConfigValueInt("data_version", 0), 0);
    // -12345 is returned only when a key is absent or does not read as an integer, so any other
    // result shows that the key is there and usable.
    for (const char* key :
         {"adpriority_android_kidoz", "adpriority_android_sa", "adpriority_android_is", "ad_disable", "ad_onretry",
          "ad_onhome", "cross_disable", "notification_disable", "review_disable", "ad_timeout", "ad_show_cooldown",
          "ad_retry_cooldown", "ad_after_level", "cross_cooldown", "cross_timeout", "notification_time"})
        EXPECT_NE(backend.GetConfigValueInt(key, -12345), -12345) << key;
    for (const char* key : {"minAndroid", "notification_title", "notification_text"})
        EXPECT_NE(backend.GetConfigValueStr(key, "<none>"), "<none>") << key;
    // The comparison is with an optional holding true, so an empty result, from a minimum that is
    // not a version, fails just as false does.
    EXPECT_EQ(game::ConfigValues::MeetsMinimumVersion("1.0.0", backend.GetConfigValueStr("minAndroid", "")),
              std::optional<bool>(true));
}

// Start-up copies the address into the preference of the same name. The second world shows that an
// empty address leaves the stored one alone.
TEST(BackendConfigChoice, CrossPromotionAddressIsCopiedToThePreferences) {
    ServiceWorld world(R"({"data_version": 1, "crosspromo_url": "https://example.org/promo.json"})");
    world.AddBackend();
    world.Step();
    EXPECT_EQ(world.app.Prefs().GetString("crosspromo_url"), "https://example.org/promo.json");

    ServiceWorld empty(R"({"data_version": 1, "crosspromo_url": ""})");
    // The preference is filled before the start, so an untouched value can be told from one
    // overwritten with empty text.
    empty.app.Prefs().SetString("crosspromo_url", "kept");
    empty.AddBackend();
    empty.Step();
    EXPECT_EQ(empty.app.Prefs().GetString("crosspromo_url"), "kept");
}

// One document holds many JSON types, and each key is read both ways. The integer lookup takes
// integers and whole decimal texts within the int32 range, also with spaces around them or a
// leading plus. It refuses fractions (even 3.0), booleans, empty text and hexadecimal. The text
// lookup gives strings unchanged and other values as written in JSON.
TEST(BackendConfigLookup, ValuesReadAsTextAndAsIntegers) {
    // "max" and "min" sit on the int32 limits, and "over" is one past the upper one. "huge" does
    // not fit a signed 64-bit integer either.
    ServiceWorld world(R"({"data_version": 1, "s": "abc", "i": 42, "it": "42", "ws": " 12 ", "neg": -7,
        "f": 3.5, "whole": 3.0, "huge": 12345678901234567890, "over": 2147483648, "overtext": "2147483648",
        "max": 2147483647, "min": -2147483648, "b": true, "e": "", "plus": "+5", "hex": "0x10"})");
    auto& backend = world.AddBackend();
    world.Step();
    struct Case {
        const char* key;
        std::int32_t expectInt;  // with default -99
        const char* expectText;  // with default "dflt"
    };
    // The minimum is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const Case cases[] = {
        {"s", -99, "abc"},
        {"i", 42, "42"},
        {"it", 42, "42"},
        {"ws", 12, " 12 "},
        {"neg", -7, "-7"},
        {"f", -99, "3.5"},
        {"whole", -99, "3.0"},
        {"huge", -99, "12345678901234567890"},
        {"over", -99, "2147483648"},
        {"overtext", -99, "2147483648"},
        {"max", 2147483647, "2147483647"},
        {"min", -2147483647 - 1, "-2147483648"},
        {"b", -99, "true"},
        {"e", -99, ""},
        {"plus", 5, "+5"},
        {"hex", -99, "0x10"},
        {"absent", -99, "dflt"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a parse error found below belongs to this key.
        world.log.Clear();
        EXPECT_EQ(backend.GetConfigValueInt(c.key, -99), c.expectInt) << c.key;
        EXPECT_EQ(backend.GetConfigValueStr(c.key, "dflt"), c.expectText) << c.key;
        bool parseError = world.log.Contains("Can not parse config int value");
        // An expected -99 doubles as the mark of a failed parse, which works because no key holds
        // -99. An absent key gives the default without this error. The key is wrapped in
        // std::string because comparing two char pointers would compare addresses.
        EXPECT_EQ(parseError, c.expectInt == -99 && std::string(c.key) != "absent") << c.key;
    }
    world.log.Clear();
    backend.GetConfigValueInt("s", 1);
    EXPECT_TRUE(world.log.Contains(Level::Error,
                                   "[Zumora] Can not parse config int value: Key:[s] + Value:[abc] use default value"));
}

TEST(BackendConfigLookup, WithoutAConfigurationEveryLookupGivesTheDefault) {
    ServiceWorld world(nullptr);
    auto& backend = world.AddBackend();
    world.Step();
    ASSERT_TRUE(backend.config_data.is_null());
    // Start-up messages are dropped so that the count below covers just the two lookups, one
    // message from each.
    world.log.Clear();
    EXPECT_EQ(backend.GetConfigValueInt("ad_disable", 7), 7);
    EXPECT_EQ(backend.GetConfigValueStr("minAndroid", "0.0.1"), "0.0.1");
    EXPECT_EQ(world.log.Count("Configuration is not loaded"), 2);
}

// Version parts compare as numbers: 1.2 is below 1.10 because 2 is below 10, although text order
// says the opposite. A longer minimum can be higher, as 1.0.1 is against 1.0. An unreadable
// minimum, an empty one or an empty link lets the check pass.
TEST(VersionCheck, MinimumVersionRules) {
    struct Case {
        const char* current;
        const char* minimum;
        const char* link;
        bool failed;
        const char* logged;
    };
    const Case cases[] = {
        {"1.2", "1.10", "https://store/app", true, "Version check failed: an update is needed at https://store/app"},
        {"2.0", "1.10", "https://store/app", false, "Version check passed"},
        {"1.2.3", "5.0", "https://store/app", false, "Version check passed"},
        {"1.0", "1.0.1", "https://store/app", true, "Version check failed"},
        {"1.0.0", "1.0.0", "https://store/app", false, "Version check passed"},
        {"1.0.0", "1.0.x", "https://store/app", false, "is not a version; the check passes"},
        {"1.0.0", "9.9.9", "", false, "the minimum version or the app link is missing"},
        {"1.0.0", "", "https://store/app", false, "the minimum version or the app link is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " vs " + c.minimum);
        nlohmann::json config = {{"data_version", 1}, {"minAndroid", c.minimum}, {"appLinkAndroid", c.link}};
        ServiceWorld world(config.dump().c_str());
        game::BackendSystemSettings settings;
        settings.appVersion = c.current;
        auto& backend = world.AddBackend(false, settings);
        world.Step();
        // The minimum and the link come from the configuration, so a frame runs before the check.
        backend.DoVersionCheck();
        EXPECT_EQ(backend.IsVersionCheckFailed(), c.failed);
        // The flag is false both for a version that is high enough and for a check that could not
        // be made; the message tells the two apart.
        EXPECT_TRUE(world.log.Contains(c.logged));
    }
}

// An absent minAndroid is not the same as an empty one. Here the default 0.0.1 takes its place,
// and 0.0.0 falls below it, whereas the empty text in the table above lets the check pass.
TEST(VersionCheck, TheDefaultMinimumAppliesWhenTheKeyIsAbsent) {
    ServiceWorld world(R"({"data_version": 1, "appLinkAndroid": "https://store/app"})");
    game::BackendSystemSettings settings;
    settings.appVersion = "0.0.0";
    auto& backend = world.AddBackend(false, settings);
    world.Step();
    backend.DoVersionCheck();
    EXPECT_TRUE(backend.IsVersionCheckFailed());
    EXPECT_TRUE(world.log.Contains("required 0.0.1"));
}

}  // namespace
