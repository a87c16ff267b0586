// The ad mediation's choice of network: the order from the remote priorities,
// every network full, empty, slow or failing, the interstitial gap, the places
// and moments where no interstitial may show, and ads turned off.
#include <gtest/gtest.h>

#include "AdHarness.h"

namespace {

using adtest::AdHarness;
using adtest::Empty;
using adtest::Failing;
using adtest::Quick;
using adtest::Slow;
using game::AdNetwork;
using platform::ads::AdFailure;
using platform::ads::AdNetworkSettings;
using platform::ads::KidsAdNetwork;
using platform::ads::MediationAdNetwork;
using platform::ads::SafeVideoAdNetwork;

// Short names, so that an expected order reads as one row in the table below.
constexpr AdNetwork K = AdNetwork::NETWORK_KIDS, S = AdNetwork::NETWORK_SAFEVIDEO, M = AdNetwork::NETWORK_MEDIATION;

struct PriorityCase {
    const char* name;
    int kidoz, sa, is;
    // The networks from the smallest priority number to the largest.
    std::array<AdNetwork, 3> order;
};

class AdPriorities : public testing::TestWithParam<PriorityCase> {};

TEST_P(AdPriorities, OrderTheNetworks) {
    const PriorityCase& c = GetParam();
    AdHarness h;
    h.config = {
        {"adpriority_android_kidoz", c.kidoz}, {"adpriority_android_sa", c.sa}, {"adpriority_android_is", c.is}};
    // Half a second gives all three networks time to load, so the choice below depends on the
    // order alone.
    h.Seconds(0.5f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.ads->networkOrder[i].id, c.order[i]) << i;
    // The first in the order serves when all have an ad.
    ASSERT_TRUE(h.ads->ShowInterstitial("back"));
    h.t.Step();
    const char* expected = c.order[0] == K   ? KidsAdNetwork::kName
                           : c.order[0] == S ? SafeVideoAdNetwork::kName
                                             : MediationAdNetwork::kName;
    EXPECT_EQ(h.CardNetwork(), expected);
}

// Equal numbers keep the order kids, safe video, mediation. With 5, -3, 5 the safe-video network
// comes first on -3, and kids stay ahead of mediation in their tie at 5.
INSTANTIATE_TEST_SUITE_P(Remote, AdPriorities,
                         testing::Values(PriorityCase{"Defaults", 0, 1, 2, {K, S, M}},
                                         PriorityCase{"SafeVideoFirst", 2, 0, 1, {S, M, K}},
                                         PriorityCase{"AllEqual", 1, 1, 1, {K, S, M}},
                                         PriorityCase{"MediationBeforeSafeVideo", 0, 2, 1, {K, M, S}},
                                         PriorityCase{"NegativeAndTies", 5, -3, 5, {S, K, M}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FillCase {
    const char* name;
    AdNetworkSettings kids, safeVideo, mediation;
    const char* serves;  // nullptr: no network has an ad
};

class AdNetworkStates : public testing::TestWithParam<FillCase> {
protected:
    void SetUp() override {
        h.ads->standIns = platform::ads::AdStandInSettings{GetParam().kids, GetParam().safeVideo, GetParam().mediation};
        // One second is enough for a quick network to load and too short for a slow one, so a slow
        // network counts as having no ad.
        h.Seconds(1);
    }
    AdHarness h;
};

TEST_P(AdNetworkStates, InterstitialComesFromTheFirstNetworkWithAnAd) {
    bool shown = h.ads->ShowInterstitial("back");
    h.t.Step();
    // The return value and the card are checked apart: a request could report success without a
    // card, or leave a card after a refusal.
    EXPECT_EQ(shown, GetParam().serves != nullptr);
    EXPECT_EQ(h.CardNetwork(), GetParam().serves ? GetParam().serves : "");
}

TEST_P(AdNetworkStates, RewardedComesFromTheFirstNetworkWithAnAdOrAnswersFalse) {
    // The availability answer has to agree with what the request below does, because the game may
    // offer a video on the strength of it.
    EXPECT_EQ(h.ads->IsRewardedVideoAvailable(false), GetParam().serves != nullptr);
    h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
    h.t.Step();
    if (GetParam().serves) {
        // With an ad on screen the answer waits for the ad's end. With none, the callback gets
        // false within the same frame, so the caller is never left waiting.
        EXPECT_EQ(h.reward.calls, 0);
        EXPECT_EQ(h.CardNetwork(), GetParam().serves);
    } else {
        EXPECT_EQ(h.reward.calls, 1);
        EXPECT_FALSE(h.reward.last);
        EXPECT_EQ(h.Card(), nullptr);
    }
}

// Would load quickly but fails to start. It must be passed over in the same way as a network that
// is empty.
const AdNetworkSettings kInitFails = Quick(1, AdFailure::Init);

// In each row the serving network is the first one, in the default order, that is loaded after one
// second. In TwoSlow both kids and safe video are still loading, so mediation serves although it
// is last.
INSTANTIATE_TEST_SUITE_P(
    Networks, AdNetworkStates,
    testing::Values(FillCase{"AllFull", Quick(), Quick(), Quick(), KidsAdNetwork::kName},
                    FillCase{"KidsEmpty", Empty(), Quick(), Quick(), SafeVideoAdNetwork::kName},
                    FillCase{"KidsFailingSafeVideoEmpty", Failing(), Empty(), Quick(), MediationAdNetwork::kName},
                    FillCase{"TwoSlow", Slow(), Slow(), Quick(), MediationAdNetwork::kName},
                    FillCase{"KidsDoNotStart", kInitFails, Quick(), Quick(), SafeVideoAdNetwork::kName},
                    FillCase{"OnlyKids", Quick(), Failing(), kInitFails, KidsAdNetwork::kName},
                    FillCase{"AllEmpty", Empty(), Empty(), Empty(), nullptr},
                    FillCase{"AllSlow", Slow(), Slow(), Slow(), nullptr},
                    FillCase{"AllFailing", Failing(), Failing(), Failing(), nullptr},
                    FillCase{"NoneStarts", kInitFails, kInitFails, kInitFails, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A network set to fail its show takes the request and never shows a card; the
// next request goes on to another network (the failure starts its cooldown).
TEST(AdMediation, NetworkThatFailsToShowLeavesNoCard) {
    AdHarness h;
    // Only mediation has an ad, so the request cannot fall through to a network that would show a
    // card.
    h.ads->standIns = platform::ads::AdStandInSettings{Empty(), Empty(), Quick(1, AdFailure::Show)};
    h.Seconds(1);
    // True means that a network took the request, not that a card has appeared.
    EXPECT_TRUE(h.ads->ShowInterstitial("back"));
    h.Seconds(0.1f);
    EXPECT_EQ(h.Card(), nullptr);
    // The failed show starts a cooldown of 30 s, of which at most 0.1 s has run.
    EXPECT_GT(h.ads->interstitalCoolDownTimer, 29);
}

TEST(AdMediation, InterstitialGapHoldsOnTheSceneClock) {
    AdHarness h;
    h.Seconds(1);
    ASSERT_TRUE(h.ads->ShowInterstitial("back"));
    h.CloseCard();
    // CloseCard has already used 2 s of scene time, so only the rest is waited for.
    h.Seconds(5 - 2);  // 5 s after the first request
    EXPECT_FALSE(h.ads->ShowInterstitial("returnhome"));
    EXPECT_EQ(h.Card(), nullptr);
    // Brings the time since the first request to 9.8 s, just short of the gap of 10 s; the 0.3 s
    // below takes it to 10.1 s. The two refusals in between do not start the gap again, or the
    // last request would fail too.
    h.Seconds(4.8f);
    EXPECT_FALSE(h.ads->ShowInterstitial("returnhome"));
    h.Seconds(0.3f);
    EXPECT_TRUE(h.ads->ShowInterstitial("returnhome"));
}

// An empty kids' network is asked again only every 30 seconds of scene time.
TEST(AdMediation, FailedInterstitialLoadsWaitForTheReloadCooldown) {
    AdHarness h;
    h.ads->standIns = platform::ads::AdStandInSettings{Empty(), Quick(), Quick()};
    // The network logs the same text for a closed interstitial and for a failed load. No
    // interstitial is shown here, so each line counts one failed load.
    const char* answer = "kids' network interstitial closed or not loaded";
    // The first failure comes shortly after the start and the cooldown runs from there, so the
    // second answer falls just after 30 s. At 59.5 s the third is still to come.
    h.Seconds(30);
    EXPECT_EQ(h.t.log.Count(answer), 1);
    h.Seconds(0.5f);
    EXPECT_EQ(h.t.log.Count(answer), 2);
    h.Seconds(29);
    EXPECT_EQ(h.t.log.Count(answer), 2);
}

TEST(AdMediation, NoSecondAdOverACardOnScreen) {
    AdHarness h;
    h.Seconds(1);
    ASSERT_TRUE(h.ads->ShowInterstitial("back"));
    h.t.Step();
    h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
    // The request is answered false at once instead of waiting for the card to close.
    EXPECT_EQ(h.reward.calls, 1);
    EXPECT_FALSE(h.reward.last);
    EXPECT_EQ(h.t.scene.FindObjectsOfType<platform::ads::AdCard>().size(), 1u);
}

TEST(AdMediation, InterstitialsOnlyAtTheGamesBreaks) {
    for (const char* place : {"photoClosed", "back", "claimedReward", "returnhome", "restart", "nextlevel"})
        EXPECT_TRUE(game::AdSystem::IsNaturalBreak(place)) << place;
    // The last name differs from an accepted one only in its capital letter, so the match has to
    // be exact. "coinReward" is where a rewarded video is asked for, not a break.
    for (const char* place : {"", "unknown", "coinReward", "editing", "Back"}) {
        // A new harness for each place, so that neither the gap nor a log line from an earlier
        // place can decide the result.
        AdHarness h;
        h.Seconds(1);
        EXPECT_FALSE(h.ads->ShowInterstitial(place)) << place;
        h.t.Step();
        EXPECT_EQ(h.Card(), nullptr) << place;
        EXPECT_TRUE(h.t.log.Contains(engine::Log::Level::Warning, "not a break in the game")) << place;
    }
}

TEST(AdMediation, NoInterstitialWhileACustomerIsSeatedOrReleased) {
    AdHarness h;
    h.Seconds(1);
    // All networks are loaded and the place is a proper break, so the loading state is the one
    // reason left for a refusal.
    h.loading = true;
    EXPECT_FALSE(h.ads->ShowInterstitial("back"));
    h.t.Step();
    EXPECT_EQ(h.Card(), nullptr);
    // A refusal for loading does not start the gap.
    h.loading = false;
    EXPECT_TRUE(h.ads->ShowInterstitial("back"));
}

TEST(AdMediation, CalmModeHoldsBackEveryInterstitialButNotTheRewardedVideoOrTheBanner) {
    AdHarness h;
    bool calm = true;
    // The lambda reads the local variable at each call, so changing it further down switches calm
    // mode without setting the service again.
    h.ads->services.isCalm = [&calm] { return calm; };
    h.Seconds(1);
    EXPECT_TRUE(h.ads->IsBannerVisible());
    // These are places where an interstitial is otherwise allowed, so calm mode alone explains the
    // refusals.
    for (const char* place : {"back", "photoClosed", "claimedReward"}) {
        EXPECT_FALSE(h.ads->ShowInterstitial(place)) << place;
        h.t.Step();
        EXPECT_EQ(h.Card(), nullptr) << place;
    }
    EXPECT_TRUE(h.t.log.Contains(engine::Log::Level::Info, "no interstitial at 'back': calm mode is on"));

    h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
    h.t.Step();
    ASSERT_NE(h.Card(), nullptr) << "the video the child asked for still plays";
    // Long enough for the reward to be earned, so that closing the card answers true.
    h.Seconds(5);
    h.CloseCard();
    EXPECT_EQ(h.reward.calls, 1);
    EXPECT_TRUE(h.reward.last);

    // A refusal for calm mode starts no gap: the next break after it is turned off may show one.
    calm = false;
    EXPECT_TRUE(h.ads->ShowInterstitial("back"));
}

struct OffCase {
    const char* name;
    // Two separate switches: the remote value can overrule disableAds in either direction, but it
    // cannot turn ads back on when noAds is set.
    bool disableAds, noAds;
    int remoteDisable;  // -1: not in the configuration
    bool adsOn;
};

class AdsOff : public testing::TestWithParam<OffCase> {};

TEST_P(AdsOff, EveryAdIsOffAndRewardsAreGranted) {
    const OffCase& c = GetParam();
    AdHarness h;
    h.ads->settings.disableAds = c.disableAds;
    h.ads->settings.noAds = c.noAds;
    if (c.remoteDisable >= 0) h.config["ad_disable"] = c.remoteDisable;
    h.Seconds(1);
    // With ads off the networks are not even created, so the accessor gives null.
    EXPECT_EQ(h.ads->Kids() != nullptr, c.adsOn);
    EXPECT_EQ(h.ads->IsBannerVisible(), c.adsOn);
    EXPECT_EQ(h.ads->ShowInterstitial("back"), c.adsOn);
    // Where ads are on, the interstitial has to be gone first, because a rewarded request over a
    // card on screen is refused.
    h.CloseCard();
    h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
    h.t.Step();
    EXPECT_EQ(h.Card() != nullptr, c.adsOn);
    // Ads turned off grant the reward, unlike networks that are merely empty, which answer false.
    // Availability therefore reports true as well, so that the player can still claim it.
    if (!c.adsOn) {
        EXPECT_EQ(h.reward.calls, 1);
        EXPECT_TRUE(h.reward.last);
        EXPECT_TRUE(h.ads->IsRewardedVideoAvailable(false));
        h.ads->ShowBanner();
        h.Seconds(1);
        EXPECT_FALSE(h.ads->IsBannerVisible());
        EXPECT_EQ(h.t.scene.Find("KidsBanner"), nullptr);
        EXPECT_EQ(h.t.scene.Find("MediationBanner"), nullptr);
    }
}

// Of the remote values only 1 turns ads off: 2 leaves them on, and 0 overrules disableAds. In the
// last row noAds is set together with a remote 0, and ads stay off.
INSTANTIATE_TEST_SUITE_P(Settings, AdsOff,
                         testing::Values(OffCase{"On", false, false, -1, true},
                                         OffCase{"DisableAds", true, false, -1, false},
                                         OffCase{"NoAds", false, true, -1, false},
                                         OffCase{"RemoteDisable", false, false, 1, false},
                                         OffCase{"RemoteTwoIsNotOff", false, false, 2, true},
                                         OffCase{"RemoteZeroTurnsTheSettingOn", true, false, 0, true},
                                         OffCase{"NoAdsBeatsRemote", false, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before it has started (or with no network at all) every request is answered.
TEST(AdMediation, RequestsBeforeStartFindNoNetworkAndDoNotCrash) {
    // No time passes in this test, so the ad system is there but has not started.
    AdHarness h;
    EXPECT_FALSE(h.ads->ShowInterstitial("back"));
    EXPECT_FALSE(h.ads->IsRewardedVideoAvailable(false));
    h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
    h.ads->ShowBanner();
    h.ads->HideBanner();
    h.ads->CheckNextBannerService(true);
    EXPECT_EQ(h.reward.calls, 1);
    // False, not the true given when ads are off: not having started is no ground for a free
    // reward.
    EXPECT_FALSE(h.reward.last);
    EXPECT_FALSE(h.ads->IsBannerVisible());
}

TEST(AdMediation, ChildDirectedFlagsAndAppKey) {
    struct Case {
        bool amazon;
        std::string androidKey, amazonKey;
        bool starts;
    };
    // A build uses the key for its own store and does not fall back on the other. An Amazon build
    // with only the Android key "a" does not start, and neither does an Android build with only
    // the Amazon key "z".
    for (const Case& c : {Case{false, "a", "", true}, Case{true, "a", "", false}, Case{true, "", "z", true},
                          Case{false, "", "z", false}}) {
        AdHarness h;
        h.ads->settings.buildForAmazon = c.amazon;
        h.ads->settings.mediationAppKey_Android = c.androidKey;
        h.ads->settings.mediationAppKey_Amazon = c.amazonKey;
        h.Seconds(1);
        // The mediation network exists even without a key, and it carries the child-directed flags
        // in each case; only its start is held back.
        ASSERT_NE(h.ads->Mediation(), nullptr);
        EXPECT_EQ(h.ads->Mediation()->MetaData(game::AdSystem::kAgeRestrictedKey), "true");
        EXPECT_EQ(h.ads->Mediation()->MetaData(game::AdSystem::kChildDirectedKey), "true");
        EXPECT_EQ(h.ads->Mediation()->IsInitialised(), c.starts) << c.amazon << c.androidKey << c.amazonKey;
    }
}

TEST(AdMediation, MediationIsToldOfPauses) {
    AdHarness h;
    h.Seconds(0.2f);
    // The pause is passed on within the call, so no step is needed before checking it.
    h.t.scene.SetApplicationPause(true);
    EXPECT_TRUE(h.ads->Mediation()->IsPaused());
    h.t.scene.SetApplicationPause(false);
    EXPECT_FALSE(h.ads->Mediation()->IsPaused());
}

TEST(AdMediation, MediationInterstitialReportsItsPlaceOnce) {
    AdHarness h;
    // Leaves mediation as the only network with an ad, since its events are the ones under test.
    h.ads->standIns = platform::ads::AdStandInSettings{Empty(), Empty(), Quick()};
    h.Seconds(1);
    ASSERT_TRUE(h.ads->ShowInterstitial("photoClosed"));
    h.Seconds(0.1f);
    // Comparing the whole list also rules out a second report of the same show.
    EXPECT_EQ(h.events, std::vector<std::string>{"showad_interstitial place=photoClosed"});
    // The place is reset once it has been reported, so that a later event cannot report it again.
    EXPECT_EQ(h.ads->interstitialPlace, "unknown");
    EXPECT_TRUE(h.ads->interstitialAdOpen);
    h.CloseCard();
    EXPECT_FALSE(h.ads->interstitialAdOpen);
    // More than 29 s are left although over 2 s have passed since the show, so the cooldown starts
    // with the close.
    EXPECT_GT(h.ads->interstitalCoolDownTimer, 29);
}

}  // namespace
