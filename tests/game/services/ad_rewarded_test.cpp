// The rewarded completion callback runs exactly once per request, with true
// exactly when the reward was earned: on every network, however the ad ends
// (watched, closed early, failing at once or mid-show, its scene or the ad
// system going away), and for every order of the networks' own events.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "AdHarness.h"

namespace {

using adtest::AdHarness;
using adtest::Empty;
using adtest::RewardRecord;
using game::AdNetwork;
using platform::ads::AdFailure;
using platform::ads::AdNetworkSettings;
using platform::ads::AdStandInSettings;
using platform::ads::KidsAdEvent;
using platform::ads::MediationEvent;
using platform::ads::SafeVideoEvent;

// Only `network` has an ad, with the given failure and card timings.
AdStandInSettings Only(AdNetwork network, AdNetworkSettings full) {
    // The other two networks stay empty, so the request can go nowhere else.
    AdStandInSettings s{Empty(), Empty(), Empty()};
    (network == AdNetwork::NETWORK_KIDS        ? s.kids
     : network == AdNetwork::NETWORK_SAFEVIDEO ? s.safeVideo
                                               : s.mediation) = full;
    return s;
}

// The two scene endings differ in whether the reward has already been earned when the scene goes.
// SystemGoes removes only the ad system and leaves the scene running.
enum class Ending { Watched, ClosedEarly, ShowFails, BreaksOff, SceneEndsBefore, SceneEndsAfter, SystemGoes };

struct EndingCase {
    const char* name;
    AdNetwork network;
    Ending ending;
    bool granted;
};

class RewardedEnding : public testing::TestWithParam<EndingCase> {};

TEST_P(RewardedEnding, AnswersOnceWithWhetherItWasEarned) {
    const EndingCase& c = GetParam();
    RewardRecord reward;  // outlives the harness: the scene's end may answer
    // Held by pointer so that a case can end the whole scene at a chosen moment.
    auto h = std::make_unique<AdHarness>();
    AdFailure failure = c.ending == Ending::ShowFails   ? AdFailure::Show
                        : c.ending == Ending::BreaksOff ? AdFailure::MidShow
                                                        : AdFailure::None;
    // The last two numbers time the card: it may be closed after 2 s and pays after 4 s. The waits
    // of 1 s and 4.2 s below therefore fall before and after the reward.
    h->ads->standIns = Only(c.network, {1, 0.1f, failure, 2, 4});
    h->Seconds(1);
    h->ads->ShowRewardedAd("coinReward", reward.Callback(), false);
    // Holds for a failing show too: once a network has taken the request, the answer comes later
    // and not from inside the call.
    EXPECT_EQ(reward.calls, 0);
    switch (c.ending) {
        case Ending::Watched:
            h->Seconds(4.2f);
            h->CloseCard();
            break;
        case Ending::ClosedEarly:
            h->CloseCard();  // as soon as it may be closed
            break;
        // Nothing to do here: these ads end by themselves during the ten seconds below.
        case Ending::ShowFails:
        case Ending::BreaksOff:
            break;
        case Ending::SceneEndsBefore:
            h->Seconds(1);
            break;
        case Ending::SceneEndsAfter:
            h->Seconds(4.2f);
            break;
        case Ending::SystemGoes:
            h->Seconds(1);
            // The card is still up and unpaid, so the ad system has to answer the open request
            // with false as it goes.
            h->t.scene.Destroy(h->ads->GetObject());
            break;
    }
    // Resetting destroys the harness and leaves the pointer null, which is why the checks on it
    // below are guarded.
    if (c.ending == Ending::SceneEndsBefore || c.ending == Ending::SceneEndsAfter)
        h.reset();
    else
        h->Seconds(10);
    // The count catches both a missing answer and a second one arriving in the extra ten seconds.
    EXPECT_EQ(reward.calls, 1);
    EXPECT_EQ(reward.last, c.granted);
    if (h) {
        EXPECT_EQ(h->Card(), nullptr);
    }
    // After SystemGoes the ad system has been destroyed, so its members must not be read. In the
    // other cases the place is back to "unknown", which shows that the request was cleared.
    if (h && c.ending != Ending::SystemGoes) {
        EXPECT_EQ(h->ads->rewardedPlace, "unknown");
    }
}

constexpr AdNetwork K = AdNetwork::NETWORK_KIDS, S = AdNetwork::NETWORK_SAFEVIDEO, M = AdNetwork::NETWORK_MEDIATION;

// Each network goes through the same seven endings. A reward earned at 4 s counts even when the
// scene ends at 4.2 s with the card still open, so SceneEndsAfter is granted and SceneEndsBefore,
// at 1 s, is not.
INSTANTIATE_TEST_SUITE_P(Paths, RewardedEnding,
                         testing::Values(EndingCase{"KidsWatched", K, Ending::Watched, true},
                                         EndingCase{"KidsClosedEarly", K, Ending::ClosedEarly, false},
                                         EndingCase{"KidsShowFails", K, Ending::ShowFails, false},
                                         EndingCase{"KidsBreaksOff", K, Ending::BreaksOff, false},
                                         EndingCase{"KidsSceneEndsBefore", K, Ending::SceneEndsBefore, false},
                                         EndingCase{"KidsSceneEndsAfter", K, Ending::SceneEndsAfter, true},
                                         EndingCase{"KidsSystemGoes", K, Ending::SystemGoes, false},
                                         EndingCase{"SafeVideoWatched", S, Ending::Watched, true},
                                         // It cannot be skipped: its close button comes with the reward.
                                         EndingCase{"SafeVideoClosedEarly", S, Ending::ClosedEarly, true},
                                         EndingCase{"SafeVideoShowFails", S, Ending::ShowFails, false},
                                         EndingCase{"SafeVideoBreaksOff", S, Ending::BreaksOff, false},
                                         EndingCase{"SafeVideoSceneEndsBefore", S, Ending::SceneEndsBefore, false},
                                         EndingCase{"SafeVideoSceneEndsAfter", S, Ending::SceneEndsAfter, true},
                                         EndingCase{"SafeVideoSystemGoes", S, Ending::SystemGoes, false},
                                         EndingCase{"MediationWatched", M, Ending::Watched, true},
                                         EndingCase{"MediationClosedEarly", M, Ending::ClosedEarly, false},
                                         EndingCase{"MediationShowFails", M, Ending::ShowFails, false},
                                         EndingCase{"MediationBreaksOff", M, Ending::BreaksOff, false},
                                         EndingCase{"MediationSceneEndsBefore", M, Ending::SceneEndsBefore, false},
                                         EndingCase{"MediationSceneEndsAfter", M, Ending::SceneEndsAfter, true},
                                         EndingCase{"MediationSystemGoes", M, Ending::SystemGoes, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One event of a network as its SDK would send it, or a pause on the scene clock.
struct Beat {
    // The helpers below fill one slot per beat, either one network's event or a wait, so the list
    // of beats reads as a timeline.
    std::optional<KidsAdEvent> kids;
    std::optional<SafeVideoEvent> safeVideo;
    std::optional<MediationEvent> mediation;
    float wait = 0;
};
Beat Kd(KidsAdEvent e) { return {e, {}, {}}; }
Beat Sv(SafeVideoEvent e) { return {{}, e, {}}; }
Beat Md(MediationEvent e) { return {{}, {}, e}; }
Beat Wait(float s) { return {{}, {}, {}, s}; }

struct SequenceCase {
    const char* name;
    AdNetwork network;
    std::vector<Beat> beats;
    bool granted;
};

class RewardedEvents : public testing::TestWithParam<SequenceCase> {};

TEST_P(RewardedEvents, AnswerOnceWhateverTheirOrder) {
    const SequenceCase& c = GetParam();
    AdHarness h;
    // A card that neither pays nor closes by itself: the events below are the only ones.
    h.ads->standIns = Only(c.network, {1, 0.1f, AdFailure::None, 100, 100});
    h.Seconds(1);
    h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
    h.t.Step();  // the network's own "opened"
    ASSERT_NE(h.Card(), nullptr);
    for (const Beat& b : c.beats) {
        // The events go straight to the handlers, past the network and its card, so orders that a
        // card would never produce can be tried too.
        if (b.kids) h.ads->OnKidsEvent(*b.kids);
        // Safe-video events carry a placement ID. It has to be the rewarded one here, or the event
        // would not concern this request.
        if (b.safeVideo) h.ads->OnSafeVideoEvent(h.ads->settings.safeVideoRewardedID_Android, *b.safeVideo);
        if (b.mediation) h.ads->OnMediationEvent(*b.mediation);
        if (b.wait > 0) h.Seconds(b.wait);
    }
    // Outlasts the default grace period of 2 s, so an unrewarded close gets its answer and a late
    // second answer would be counted.
    h.Seconds(5);
    EXPECT_EQ(h.reward.calls, 1);
    EXPECT_EQ(h.reward.last, c.granted);
}

// An unrewarded close on kids or mediation opens a grace period of 2 s. A reward 1 s later still
// grants; at 2.1 s the request has been answered false and a late reward changes nothing. A
// safe-video close counts as earned, so the failure that follows it in the last row is ignored.
INSTANTIATE_TEST_SUITE_P(
    Orders, RewardedEvents,
    testing::Values(
        SequenceCase{
            "MediationRewardThenClose", M, {Md(MediationEvent::Rewarded), Md(MediationEvent::RewardedClosed)}, true},
        SequenceCase{"MediationLateRewardInGrace",
                     M,
                     {Md(MediationEvent::RewardedClosed), Wait(1), Md(MediationEvent::Rewarded)},
                     true},
        SequenceCase{"MediationNoRewardInGrace", M, {Md(MediationEvent::RewardedClosed), Wait(2.1f)}, false},
        SequenceCase{"MediationRewardAfterGrace",
                     M,
                     {Md(MediationEvent::RewardedClosed), Wait(2.1f), Md(MediationEvent::Rewarded)},
                     false},
        SequenceCase{"MediationShowFailed", M, {Md(MediationEvent::RewardedShowFailed)}, false},
        SequenceCase{"MediationEverythingTwice",
                     M,
                     {Md(MediationEvent::Rewarded), Md(MediationEvent::RewardedClosed), Md(MediationEvent::Rewarded),
                      Md(MediationEvent::RewardedClosed), Md(MediationEvent::RewardedShowFailed)},
                     true},
        SequenceCase{"KidsDone", K, {Kd(KidsAdEvent::RewardedDone)}, true},
        SequenceCase{"KidsClosedUnrewarded", K, {Kd(KidsAdEvent::RewardedClosed), Wait(2.1f)}, false},
        SequenceCase{
            "KidsLateDone", K, {Kd(KidsAdEvent::RewardedClosed), Wait(1), Kd(KidsAdEvent::RewardedDone)}, true},
        SequenceCase{"KidsDoneThenClosed", K, {Kd(KidsAdEvent::RewardedDone), Kd(KidsAdEvent::RewardedClosed)}, true},
        SequenceCase{"SafeVideoEndedThenClosed", S, {Sv(SafeVideoEvent::Ended), Sv(SafeVideoEvent::Closed)}, true},
        SequenceCase{"SafeVideoFailedToShow", S, {Sv(SafeVideoEvent::FailedToShow)}, false},
        SequenceCase{
            "SafeVideoClosedThenFailed", S, {Sv(SafeVideoEvent::Closed), Sv(SafeVideoEvent::FailedToShow)}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The safe-video interstitial placement shares the event callback; its close
// must not answer a rewarded request.
TEST(Rewarded, SafeVideoInterstitialEventsLeaveTheRequestAlone) {
    AdHarness h;
    h.ads->standIns = Only(S, {1, 0.1f, AdFailure::None, 100, 100});
    h.Seconds(1);
    h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
    // With the rewarded ID this same event would grant the reward, so the placement ID is all that
    // keeps the request open.
    h.ads->OnSafeVideoEvent(h.ads->settings.safeVideoInterstitialID_Android, SafeVideoEvent::Closed);
    EXPECT_EQ(h.reward.calls, 0);
}

TEST(Rewarded, SecondRequestWhileOneIsInFlightIsAnsweredFalseAtOnce) {
    AdHarness h;
    h.Seconds(1);
    h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
    RewardRecord second;
    // The second request gets its own record, so an answer sent to the wrong callback would show.
    h.ads->ShowRewardedAd("other", second.Callback(), false);
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.last);
    // The refusal must not overwrite the place of the request in flight, which is still needed for
    // its reports.
    EXPECT_EQ(h.ads->rewardedPlace, "coinReward");
    h.Seconds(4.2f);
    h.CloseCard();
    // Runs past the grace period, in case the close leads to another answer for either request.
    h.Seconds(3);
    EXPECT_EQ(h.reward.calls, 1);
    EXPECT_TRUE(h.reward.last);
    EXPECT_EQ(second.calls, 1);
}

// The state is reset before the callback runs, so the callback may ask for the next ad.
TEST(Rewarded, CallbackMayAskForTheNextAd) {
    AdHarness h;
    h.ads->standIns = AdStandInSettings{Empty(), adtest::Quick(), adtest::Quick()};
    // Puts mediation first, so it serves the first request. Its ad is then used up and the kids'
    // network is empty, which leaves safe video for the request made in the callback.
    h.config = {{"adpriority_android_is", -1}};
    h.Seconds(1);
    RewardRecord second;
    h.ads->ShowRewardedAd(
        "coinReward",
        [&](bool success) {
            ++h.reward.calls;
            h.reward.last = success;
            // If the first request still counted as in flight here, this one would be refused as a
            // second request.
            h.ads->ShowRewardedAd("again", second.Callback(), false);
        },
        false);
    h.Seconds(4.2f);
    h.CloseCard();
    EXPECT_EQ(h.reward.calls, 1);
    EXPECT_TRUE(h.reward.last);
    // Would be "unknown" if the reset ran after the callback, because it would wipe out the new
    // request.
    EXPECT_EQ(h.ads->rewardedPlace, "again");
    EXPECT_EQ(h.CardNetwork(), platform::ads::SafeVideoAdNetwork::kName);
    h.Seconds(4.2f);
    h.CloseCard();
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.last);
    // The second ad's answer must go to its own callback and not run the first one again.
    EXPECT_EQ(h.reward.calls, 1);
}

TEST(Rewarded, MediationReportsShowAndRewardWithThePlace) {
    AdHarness h;
    h.ads->standIns = Only(M, adtest::Quick());
    h.Seconds(1);
    h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
    h.Seconds(4.2f);
    h.CloseCard();
    // The show is reported before the reward, once each, and both carry the place that was asked
    // for.
    EXPECT_EQ(h.events,
              (std::vector<std::string>{"showad_rewarded place=coinReward", "rewardedad_rewarded place=coinReward"}));
    EXPECT_EQ(h.reward.calls, 1);
    EXPECT_TRUE(h.reward.last);
}

// The grace period follows the remote "ad_timeout", kept within 0 to 30 seconds:
// a request closed unrewarded is always answered, and soon.
TEST(Rewarded, GracePeriodFollowsTheRemoteTimeout) {
    struct Case {
        int remote;
        float grace;
    };
    // Values inside the range are used as they are; -3 is raised to 0 and 1000000 is cut to 30.
    for (Case c : {Case{2, 2}, Case{5, 5}, Case{0, 0}, Case{-3, 0}, Case{1000000, 30}}) {
        AdHarness h;
        h.ads->standIns = Only(M, adtest::Quick());
        h.config = {{"ad_timeout", c.remote}};
        h.Seconds(1);
        h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
        // Closes the card as soon as that is allowed, before the reward is earned, which starts
        // the grace period.
        h.CloseCard();
        // Without a grace period there is no moment before its end to check; the answer only has
        // to come within the 0.2 s below.
        if (c.grace > 0) {
            // Stops 0.1 s short of the end, and the next wait goes 0.1 s past it. For 5 s that
            // means no answer at 4.9 s and one at 5.1 s.
            h.Seconds(c.grace - 0.1f);
            EXPECT_EQ(h.reward.calls, 0) << c.remote;
        }
        h.Seconds(0.2f);
        EXPECT_EQ(h.reward.calls, 1) << c.remote;
        EXPECT_FALSE(h.reward.last);
    }
}

// After a shown rewarded ad the network reloads only when the cooldown is over.
TEST(Rewarded, ReloadWaitsForTheCooldown) {
    AdHarness h;
    // Only the kids' network has ads, so it is the one that shows the ad and has to reload.
    h.ads->standIns = Only(K, adtest::Quick());
    h.Seconds(1);
    h.ads->ShowRewardedAd("coinReward", h.reward.Callback(), false);
    h.Seconds(4.2f);
    h.CloseCard();
    EXPECT_FALSE(h.ads->Kids()->IsRewardedLoaded());
    // Still within the 30 s cooldown that began when the ad closed. The further second ends the
    // cooldown and leaves time for the load itself.
    h.Seconds(29.5f);
    EXPECT_FALSE(h.ads->Kids()->IsRewardedLoaded());
    h.Seconds(1);
    EXPECT_TRUE(h.ads->Kids()->IsRewardedLoaded());
}

}  // namespace
