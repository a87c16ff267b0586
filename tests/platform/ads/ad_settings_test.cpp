// The stand-in networks' settings file: good values are taken, bad ones keep
// their defaults, and a damaged or missing file gives the defaults.
#include <gtest/gtest.h>

#include "engine/Files.h"
#include "platform/ads/AdNetworkSettings.h"
#include "support/TestScene.h"

namespace {

using platform::ads::AdFailure;
using platform::ads::AdNetworkSettings;
using platform::ads::AdStandInSettings;
using platform::ads::ParseAdStandInSettings;

TEST(AdSettings, ReadsEachNetwork) {
    AdStandInSettings s = ParseAdStandInSettings(R"({
        "kids": {"fillRate": 0, "latency": 2},
        "safeVideo": {"failure": "midshow", "closeAfter": 1, "rewardAfter": 7},
        "mediation": {"failure": "init"}})");
    EXPECT_EQ(s.kids.fillRate, 0);
    EXPECT_EQ(s.kids.latencySeconds, 2);
    EXPECT_EQ(s.safeVideo.failure, AdFailure::MidShow);
    EXPECT_EQ(s.safeVideo.closeAfterSeconds, 1);
    EXPECT_EQ(s.safeVideo.rewardAfterSeconds, 7);
    EXPECT_EQ(s.mediation.failure, AdFailure::Init);
    // The text gives mediation no fillRate, so the default of 1 stays even though another key was
    // set.
    EXPECT_EQ(s.mediation.fillRate, 1);
}

struct BadCase {
    const char* json;
    // Part of the warning, naming the key and the network where there is one to blame.
    const char* logged;
};

class AdSettingsBad : public testing::TestWithParam<BadCase> {};

TEST_P(AdSettingsBad, KeepsTheDefaultsAndSaysWhy) {
    // The scene must exist before the parsing so that its log catches the warning.
    testsupport::TestScene t;
    AdStandInSettings s = ParseAdStandInSettings(GetParam().json);
    AdNetworkSettings defaults;
    // All three networks are compared, so a bad value in one must not spill over into another.
    for (const AdNetworkSettings* n : {&s.kids, &s.safeVideo, &s.mediation}) {
        EXPECT_EQ(n->fillRate, defaults.fillRate);
        EXPECT_EQ(n->latencySeconds, defaults.latencySeconds);
        EXPECT_EQ(n->failure, defaults.failure);
    }
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, GetParam().logged)) << GetParam().json;
}

// The values cover a number above the range, a wrong type, a negative, a huge but finite number
// and an unknown word. Then come a network that is not an object, text that breaks off, and an
// array, which is valid JSON but still not the object required at the top.
INSTANTIATE_TEST_SUITE_P(
    Values, AdSettingsBad,
    testing::Values(BadCase{R"({"kids": {"fillRate": 1.5}})", "'fillRate' of 'kids'"},
                    BadCase{R"({"kids": {"fillRate": "full"}})", "'fillRate' of 'kids'"},
                    BadCase{R"({"mediation": {"latency": -1}})", "'latency' of 'mediation'"},
                    BadCase{R"({"mediation": {"latency": 1e30}})", "'latency' of 'mediation'"},
                    BadCase{R"({"safeVideo": {"failure": "sometimes"}})", "'failure' of 'safeVideo'"},
                    BadCase{R"({"safeVideo": 3})", "'safeVideo' are not an object"},
                    BadCase{R"({"kids": )", "not a JSON object"}, BadCase{"[1, 2]", "not a JSON object"}));

TEST(AdSettings, FileInTheAssetsIsReadAndAMissingOneGivesDefaults) {
    testsupport::TestScene t;
    // Reads from the test's own data folder, where the file is missing at first and can then be
    // written.
    engine::Resources resources(t.data.Path());
    EXPECT_EQ(platform::ads::LoadAdStandInSettings(resources).kids.latencySeconds, AdNetworkSettings{}.latencySeconds);
    ASSERT_TRUE(engine::Files::WriteAtomically(t.data.Path() / platform::ads::kAdStandInResource,
                                               std::string_view(R"({"kids": {"latency": 4}})")));
    EXPECT_EQ(platform::ads::LoadAdStandInSettings(resources).kids.latencySeconds, 4);
}

TEST(AdSettings, OversizedFileIsRefused) {
    testsupport::TestScene t;
    engine::Resources resources(t.data.Path());
    // The text is well-formed and asks for a latency of 4, so getting the default back shows that
    // the size alone, a little over 100 KiB, had it refused.
    std::string big = R"({"kids": {"latency": 4}, "padding": ")" + std::string(100 * 1024, 'x') + "\"}";
    ASSERT_TRUE(engine::Files::WriteAtomically(t.data.Path() / platform::ads::kAdStandInResource, big));
    EXPECT_EQ(platform::ads::LoadAdStandInSettings(resources).kids.latencySeconds, AdNetworkSettings{}.latencySeconds);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "cannot read the network settings"));
}

TEST(AdSettings, ShippedFileParsesCleanly) {
    testsupport::TestScene t;
    AdStandInSettings s = platform::ads::LoadAdStandInSettings(t.app.GetResources());
    EXPECT_EQ(s.kids.fillRate, 1);
    // A shipped file with a bad value would still load with defaults, so the absence of a warning
    // is what shows that its values were accepted.
    EXPECT_FALSE(t.log.Contains(engine::Log::Level::Warning, "Ads:"));
}

}  // namespace

namespace {

struct OptionCase {
    const char* option;
    bool accepted;
    const char* why;  // part of the reason given for a refusal
};

class AdNetworkOption : public testing::TestWithParam<OptionCase> {};

// A refused option must leave no trace. In "kids:fillRate=0,failure=often" the first setting is
// good, yet fillRate has to remain at its default because the second one is bad.
TEST_P(AdNetworkOption, ChangesOneNetworkOrNothing) {
    const OptionCase& c = GetParam();
    AdStandInSettings s;
    std::string why;
    EXPECT_EQ(platform::ads::ApplyAdNetworkOption(s, c.option, why), c.accepted) << c.option;
    if (c.accepted) {
        // Acceptance must leave the reason empty, so a caller never sees a complaint about an
        // option that worked.
        EXPECT_TRUE(why.empty());
    } else {
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        AdNetworkSettings defaults;
        for (const AdNetworkSettings* n : {&s.kids, &s.safeVideo, &s.mediation}) {
            EXPECT_EQ(n->fillRate, defaults.fillRate) << c.option;
            EXPECT_EQ(n->latencySeconds, defaults.latencySeconds) << c.option;
            EXPECT_EQ(n->failure, defaults.failure) << c.option;
        }
    }
}

// The latency cases aim at number parsing: an empty value, a number with trailing text, and nan,
// which a plain range check can let through because every ordered comparison with it is false. The
// last two cases have an unknown network and no network at all, and get the same answer.
INSTANTIATE_TEST_SUITE_P(CommandLine, AdNetworkOption,
                         testing::Values(OptionCase{"kids:fillRate=0", true, ""},
                                         OptionCase{"mediation:latency=20,failure=midshow", true, ""},
                                         OptionCase{"safeVideo:closeAfter=1,rewardAfter=2.5", true, ""},
                                         OptionCase{"kids:fillRate=2", false, "fillRate must be a number"},
                                         OptionCase{"kids:latency=-1", false, "latency must be a number"},
                                         OptionCase{"kids:latency=", false, "latency must be a number"},
                                         OptionCase{"kids:latency=3s", false, "latency must be a number"},
                                         OptionCase{"kids:latency=nan", false, "latency must be a number"},
                                         OptionCase{"kids:fillRate=0,failure=often", false, "failure must be"},
                                         OptionCase{"kids:colour=red", false, "unknown setting 'colour'"},
                                         OptionCase{"banner:fillRate=0", false, "must start with"},
                                         OptionCase{"fillRate=0", false, "must start with"}));

TEST(AdNetworkOption, SetsTheNamedValues) {
    AdStandInSettings s;
    std::string why;
    // Three settings in one option, separated by commas, all go to the network named before the
    // colon.
    ASSERT_TRUE(platform::ads::ApplyAdNetworkOption(s, "mediation:latency=20,failure=midshow,fillRate=0.25", why));
    EXPECT_EQ(s.mediation.latencySeconds, 20);
    EXPECT_EQ(s.mediation.failure, AdFailure::MidShow);
    // An exact comparison works here because 0.25 has an exact binary form.
    EXPECT_EQ(s.mediation.fillRate, 0.25f);
    // Naming mediation must leave the other networks alone; kids stands for them here.
    EXPECT_EQ(s.kids.latencySeconds, AdNetworkSettings{}.latencySeconds);
}

}  // namespace
