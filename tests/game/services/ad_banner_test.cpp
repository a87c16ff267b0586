// The banner: shown at start or on request, hidden and shown again, never shown
// while hidden, and rotated to the next banner network after a failed load once
// the retry countdown (on the scene clock) has run out.
#include <gtest/gtest.h>

#include "AdHarness.h"

namespace {

using adtest::AdHarness;
using adtest::Empty;
using adtest::Failing;
using adtest::Quick;
using platform::ads::AdNetworkSettings;
using platform::ads::AdStandInSettings;

// Looks up the headline inside the strip, so a banner object without a strip counts as not
// showing. The tests use it beside IsBannerVisible to compare what the ad system reports with what
// the scene holds.
bool StripShows(const AdHarness& h, const char* banner) {
    return h.t.scene.Find(std::string(banner) + "/Strip/Headline") != nullptr;
}

TEST(Banner, ShowsAtStartFromTheFirstBannerNetwork) {
    AdHarness h;
    // The two waits add up: at 0.05 s the first load has been asked for but not answered, at 0.25
    // s it has.
    h.Seconds(0.05f);
    EXPECT_TRUE(h.ads->bannerFirstLoadCalled);
    EXPECT_FALSE(h.ads->IsBannerVisible());  // not loaded yet
    h.Seconds(0.2f);
    EXPECT_TRUE(h.ads->IsBannerVisible());
    EXPECT_TRUE(StripShows(h, "KidsBanner"));
    EXPECT_FALSE(StripShows(h, "MediationBanner"));
}

TEST(Banner, WaitsForShowBannerWhenNotWantedAtStart) {
    AdHarness h;
    // Settings are changed before any time passes, because the ad system starts only once the
    // harness is stepped.
    h.ads->settings.startWithBannerVisible = false;
    h.Seconds(1);
    EXPECT_FALSE(h.ads->bannerFirstLoadCalled);
    EXPECT_FALSE(h.ads->IsBannerVisible());
    h.ads->ShowBanner();
    h.Seconds(0.2f);
    EXPECT_TRUE(h.ads->IsBannerVisible());
    EXPECT_TRUE(StripShows(h, "KidsBanner"));
}

TEST(Banner, HideAndShowAgain) {
    AdHarness h;
    h.ads->standIns = AdStandInSettings{Failing(), Quick(), Quick()};
    // 10.5 s covers the default retry countdown of 10 s and the load on the next network.
    h.Seconds(10.5f);  // the kids' banner failed; the mediation banner loads
    ASSERT_TRUE(StripShows(h, "MediationBanner"));
    h.ads->HideBanner();
    h.t.Step();
    EXPECT_FALSE(h.ads->IsBannerVisible());
    EXPECT_FALSE(StripShows(h, "MediationBanner"));
    h.ads->ShowBanner();
    // One step is too short for a new load, so the strip can only come back from the banner that
    // was already loaded.
    h.t.Step();
    EXPECT_TRUE(h.ads->IsBannerVisible());
    EXPECT_TRUE(StripShows(h, "MediationBanner"));
}

TEST(Banner, LoadedWhileHiddenStaysHidden) {
    // With the first settings the kids' banner itself loads while hidden. With the second it
    // fails, and the mediation banner loads after the 10 s countdown, still hidden; 11 s covers
    // both.
    for (AdStandInSettings s :
         {AdStandInSettings{Quick(), Quick(), Quick()}, AdStandInSettings{Failing(), Quick(), Quick()}}) {
        AdHarness h;
        h.ads->standIns = s;
        h.t.Step();
        h.ads->HideBanner();
        h.Seconds(11);
        // Proves that the strips are absent because the banner is hidden, not because nothing has
        // loaded.
        EXPECT_TRUE(h.ads->bannerLoaded);
        EXPECT_FALSE(h.ads->IsBannerVisible());
        EXPECT_FALSE(StripShows(h, "KidsBanner"));
        EXPECT_FALSE(StripShows(h, "MediationBanner"));
    }
}

struct RotationCase {
    const char* name;
    AdNetworkSettings kids, mediation;
    int retrySeconds;  // remote "ad_retry_cooldown"; 0: not set (10 s)
    float checkAt;
    const char* showing;            // nullptr: none
    int kidsLoads, mediationLoads;  // banner loads asked for by then
};

class BannerRotation : public testing::TestWithParam<RotationCase> {};

TEST_P(BannerRotation, NextNetworkAfterTheRetryCountdown) {
    const RotationCase& c = GetParam();
    AdHarness h;
    // The safe-video network is full in each case although it has no banner, so the rotation has
    // to pass over it.
    h.ads->standIns = AdStandInSettings{c.kids, Quick(), c.mediation};
    // A 0 leaves the key out of the configuration, so that the default countdown is tested rather
    // than a countdown of 0.
    if (c.retrySeconds) h.config["ad_retry_cooldown"] = c.retrySeconds;
    h.Seconds(c.checkAt);
    EXPECT_EQ(h.t.log.Count("loading the kids' network banner"), c.kidsLoads);
    EXPECT_EQ(h.t.log.Count("loading the mediation network banner"), c.mediationLoads);
    EXPECT_EQ(h.ads->IsBannerVisible(), c.showing != nullptr);
    if (c.showing) {
        EXPECT_TRUE(StripShows(h, c.showing));
    }
}

// The countdown starts when a failure arrives, a little after the load was asked for, so at 10 s
// the second load is still to come. With both failing, kids load near 0 s and 20 s and mediation
// near 10 s and 30 s, which makes two each by 31 s.
INSTANTIATE_TEST_SUITE_P(
    Failures, BannerRotation,
    testing::Values(RotationCase{"KidsFull", Quick(), Quick(), 0, 30, "KidsBanner", 1, 0},
                    RotationCase{"KidsFailingBeforeRetry", Failing(), Quick(), 0, 10, nullptr, 1, 0},
                    RotationCase{"KidsFailingAfterRetry", Failing(), Quick(), 0, 10.5f, "MediationBanner", 1, 1},
                    RotationCase{"KidsEmptyAfterRetry", Empty(), Quick(), 0, 10.5f, "MediationBanner", 1, 1},
                    RotationCase{"BothFailingAlternate", Failing(), Failing(), 0, 31, nullptr, 2, 2},
                    RotationCase{"RemoteRetryCooldown", Failing(), Quick(), 3, 3.5f, "MediationBanner", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct FirstBannerCase {
    const char* name;
    // Remote priorities; the network with the smallest number comes first.
    int kidoz, sa, is;
    const char* loads;
};

class FirstBanner : public testing::TestWithParam<FirstBannerCase> {};

// The safe-video network has no banner: the search passes on to the network after it.
TEST_P(FirstBanner, ComesFromTheFirstNetworkWithBanners) {
    const FirstBannerCase& c = GetParam();
    AdHarness h;
    h.config = {
        {"adpriority_android_kidoz", c.kidoz}, {"adpriority_android_sa", c.sa}, {"adpriority_android_is", c.is}};
    h.Seconds(0.5f);
    EXPECT_TRUE(StripShows(h, c.loads));
    EXPECT_EQ(h.t.log.Count("network banner"), 2);  // one load asked for, one answer
}

// In SafeVideoThenMediation the order is safe video (0), mediation (1), kids (2). The first has no
// banner, so mediation loads and the kids' network is never asked.
INSTANTIATE_TEST_SUITE_P(Orders, FirstBanner,
                         testing::Values(FirstBannerCase{"KidsFirst", 0, 1, 2, "KidsBanner"},
                                         FirstBannerCase{"SafeVideoThenKids", 1, 0, 2, "KidsBanner"},
                                         FirstBannerCase{"SafeVideoThenMediation", 2, 0, 1, "MediationBanner"},
                                         FirstBannerCase{"MediationFirst", 1, 2, 0, "MediationBanner"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Banner, DisabledRemotelyHidesIt) {
    AdHarness h;
    h.Seconds(0.5f);
    ASSERT_TRUE(h.ads->IsBannerVisible());
    h.config["ad_disable"] = 1;
    // The ad system is already running, so it has to be told to read the changed configuration.
    h.ads->RefreshAdParameters();
    h.t.Step();
    EXPECT_FALSE(h.ads->IsBannerVisible());
    EXPECT_FALSE(StripShows(h, "KidsBanner"));
    // A later request to show must not undo the remote switch.
    h.ads->ShowBanner();
    h.t.Step();
    EXPECT_FALSE(StripShows(h, "KidsBanner"));
}

}  // namespace
