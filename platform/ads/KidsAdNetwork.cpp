/*
 * Joins the start-up, two full-screen slots and a banner into one network that speaks to a single
 * listener. A load asked for during start-up is kept as a want flag, and Step turns it into a real
 * load once the start succeeds. Step then advances the slots in a fixed order, interstitial,
 * rewarded, banner, and translates their events into the network's own.
 */
#include "platform/ads/KidsAdNetwork.h"

#include <utility>

namespace platform::ads {

namespace {

// The Rewarded case is there to complete the switch: an interstitial card does not earn a reward.
KidsAdEvent InterstitialEvent(AdSlot::Event e) {
    switch (e) {
        case AdSlot::Event::Loaded:
            return KidsAdEvent::InterstitialReady;
        case AdSlot::Event::NoFill:
            return KidsAdEvent::InterstitialNoOffers;
        case AdSlot::Event::LoadFailed:
            return KidsAdEvent::InterstitialLoadFailed;
        case AdSlot::Event::Opened:
            return KidsAdEvent::InterstitialOpened;
        // This network has no show-failed event: a card that fails closes.
        case AdSlot::Event::Rewarded:
        case AdSlot::Event::Closed:
        case AdSlot::Event::ShowFailed:
            return KidsAdEvent::InterstitialClosed;
    }
    return KidsAdEvent::InterstitialClosed;
}

// A failed show also arrives as RewardedClosed, so RewardedDone is the event that tells a listener
// the ad has paid.
KidsAdEvent RewardedEvent(AdSlot::Event e) {
    switch (e) {
        case AdSlot::Event::Loaded:
            return KidsAdEvent::RewardedReady;
        case AdSlot::Event::NoFill:
            return KidsAdEvent::RewardedNoOffers;
        case AdSlot::Event::LoadFailed:
            return KidsAdEvent::RewardedLoadFailed;
        case AdSlot::Event::Opened:
            return KidsAdEvent::RewardedOpened;
        case AdSlot::Event::Rewarded:
            return KidsAdEvent::RewardedDone;
        case AdSlot::Event::Closed:
        case AdSlot::Event::ShowFailed:
            return KidsAdEvent::RewardedClosed;
    }
    return KidsAdEvent::RewardedClosed;
}

}  // namespace

// The start-up and the slots keep references to settings_, the member and not the argument. It
// must stay declared before them, as members are initialised in declaration order.
KidsAdNetwork::KidsAdNetwork(engine::Scene& scene, AdNetworkSettings settings,
                             std::function<void(KidsAdEvent)> listener)
    : settings_(settings),
      listener_(std::move(listener)),
      startup_(settings_),
      interstitial_(scene, settings_, {AdKind::Interstitial, kName}),
      rewarded_(scene, settings_, {AdKind::Rewarded, kName}),
      banner_(scene, settings_, kBannerObject) {
    startup_.Begin();
}

// Loads asked for while the network starts wait for it; after a failed start
// there is nothing to load from (the listener has heard of the failure).
void KidsAdNetwork::LoadInterstitial() {
    if (IsInitialised()) interstitial_.Load();
    // True just while the start is undecided, so repeated calls in that time lead to a single
    // load.
    wantInterstitial_ = startup_.Running();
}

void KidsAdNetwork::LoadRewarded() {
    if (IsInitialised()) rewarded_.Load();
    wantRewarded_ = startup_.Running();
}

void KidsAdNetwork::LoadBanner() {
    if (IsInitialised()) banner_.Load(true);
    wantBanner_ = startup_.Running();
}

void KidsAdNetwork::Step(float deltaTime) {
    // Has a value just on the step that decides the start, so the listener hears the outcome once.
    if (auto started = startup_.Step(deltaTime)) {
        if (listener_) listener_(*started ? KidsAdEvent::InitSucceeded : KidsAdEvent::InitFailed);
        // If the listener already asked for this load on InitSucceeded, that call cleared the flag
        // and nothing is started twice. After a failed start the call has no effect.
        if (std::exchange(wantInterstitial_, false)) LoadInterstitial();
        if (std::exchange(wantRewarded_, false)) LoadRewarded();
        if (std::exchange(wantBanner_, false)) LoadBanner();
    }
    // Step appends, and both full-screen slots share this buffer, so it is emptied before each use
    // and delivered before the next.
    events_.clear();
    interstitial_.Step(deltaTime, events_);
    for (AdSlot::Event e : events_)
        if (listener_) listener_(InterstitialEvent(e));
    events_.clear();
    rewarded_.Step(deltaTime, events_);
    for (AdSlot::Event e : events_) {
        if (!listener_) continue;
        listener_(RewardedEvent(e));
        // The slot has no event of its own for the start of play, so it is reported right after
        // the opening.
        if (e == AdSlot::Event::Opened) listener_(KidsAdEvent::RewardedStarted);
    }
    bannerEvents_.clear();
    banner_.Step(deltaTime, bannerEvents_);
    // A failed banner load is reported as BannerNoOffers too, since the network has no separate
    // event for it.
    for (AdBannerSlot::Event e : bannerEvents_)
        if (listener_)
            listener_(e == AdBannerSlot::Event::Loaded ? KidsAdEvent::BannerReady : KidsAdEvent::BannerNoOffers);
}

}  // namespace platform::ads
