/*
 * Combines a startup, two ad slots and a banner slot, and turns their results into one stream of
 * events for the listener. A load call either reaches its slot at once or only sets a flag,
 * depending on how far the startup is. Step advances the startup first, then settles the flags,
 * then steps the slots in turn, and it is the one place from which the listener is called.
 */
#include "platform/ads/MediationAdNetwork.h"

#include <utility>

#include "engine/Log.h"

namespace platform::ads {

// Members are initialised in declaration order, so settings_ must stay declared before startup_
// and the slots, which are built from it.
MediationAdNetwork::MediationAdNetwork(engine::Scene& scene, AdNetworkSettings settings,
                                       std::function<void(MediationEvent)> listener)
    : settings_(settings),
      listener_(std::move(listener)),
      startup_(settings_),
      interstitial_(scene, settings_, {AdKind::Interstitial, kName}),
      rewarded_(scene, settings_, {AdKind::Rewarded, kName}),
      banner_(scene, settings_, kBannerObject) {}

std::string MediationAdNetwork::MetaData(std::string_view key) const {
    auto found = metaData_.find(key);
    return found == metaData_.end() ? std::string{} : found->second;
}

void MediationAdNetwork::Init(std::string_view appKey) {
    if (appKey.empty()) {
        engine::Log::Warning("Ads: {} has no app key; it stays stopped", kName);
        return;
    }
    initRequested_ = true;
    startup_.Begin();
}

void MediationAdNetwork::ValidateIntegration() const {
    engine::Log::Info("Ads: {} integration: {}", kName,
                      IsInitialised() ? "started" : (initRequested_ ? "starting" : "not started"));
}

// A load while the network starts waits for it; one of a stopped network
// fails, answered as the SDK answers: on the next step.
void MediationAdNetwork::LoadInterstitial() {
    // Three calls during the start set the same flag and lead to one load.
    if (IsInitialised())
        interstitial_.Load();
    else if (startup_.Running())
        wantInterstitial_ = true;
    else
        pendingInterstitialFailure_ = true;
}

void MediationAdNetwork::LoadBanner() {
    if (IsInitialised())
        banner_.Load(true);
    else if (startup_.Running())
        wantBanner_ = true;
    else
        pendingBannerFailure_ = true;
}

void MediationAdNetwork::OnApplicationPause(bool paused) {
    paused_ = paused;
    engine::Log::Info("Ads: {} told the application is {}", kName, paused ? "paused" : "running");
}

void MediationAdNetwork::Step(float deltaTime) {
    if (auto started = startup_.Step(deltaTime)) {
        if (!*started) engine::Log::Warning("Ads: {} failed to start", kName);
        // Each flag is cleared before the call, which then chooses again by the startup's new
        // state: a success loads, while a failed start that is no longer running sets the pending
        // failure, emitted further down in this same step.
        if (std::exchange(wantInterstitial_, false)) LoadInterstitial();
        if (std::exchange(wantBanner_, false)) LoadBanner();
    }
    // Cleared before Emit, so a listener that answers the failure with another load sets a fresh
    // flag, which is handled on the next step instead of being lost.
    if (std::exchange(pendingInterstitialFailure_, false)) Emit(MediationEvent::InterstitialLoadFailed);
    if (std::exchange(pendingBannerFailure_, false)) Emit(MediationEvent::BannerLoadFailed);
    // Rewarded videos load themselves while the network runs.
    if (IsInitialised()) rewarded_.Load();

    // Both slots fill the same buffer, so it is emptied before each; otherwise interstitial events
    // would be handled again as rewarded ones. The listener runs inside these loops and must not
    // call Step, which would clear the buffer being read.
    events_.clear();
    interstitial_.Step(deltaTime, events_);
    for (AdSlot::Event e : events_) {
        switch (e) {
            case AdSlot::Event::Loaded:
                Emit(MediationEvent::InterstitialReady);
                break;
            case AdSlot::Event::NoFill:
            case AdSlot::Event::LoadFailed:
                Emit(MediationEvent::InterstitialLoadFailed);
                break;
            case AdSlot::Event::Opened:
                Emit(MediationEvent::InterstitialOpened);
                Emit(MediationEvent::InterstitialShowSucceeded);
                break;
            case AdSlot::Event::Rewarded:
                break;
            case AdSlot::Event::Closed:
                Emit(MediationEvent::InterstitialClosed);
                break;
            case AdSlot::Event::ShowFailed:
                Emit(MediationEvent::InterstitialShowFailed);
                break;
        }
    }
    events_.clear();
    rewarded_.Step(deltaTime, events_);
    for (AdSlot::Event e : events_) {
        switch (e) {
            // The event doesn't say whether a video is there; the listener has to ask
            // IsRewardedVideoAvailable.
            case AdSlot::Event::Loaded:
            case AdSlot::Event::NoFill:
            case AdSlot::Event::LoadFailed:
                Emit(MediationEvent::RewardedAvailabilityChanged);
                break;
            case AdSlot::Event::Opened:
                Emit(MediationEvent::RewardedOpened);
                Emit(MediationEvent::RewardedStarted);
                Emit(MediationEvent::RewardedAvailabilityChanged);
                break;
            case AdSlot::Event::Rewarded:
                Emit(MediationEvent::RewardedEnded);
                Emit(MediationEvent::Rewarded);
                break;
            case AdSlot::Event::Closed:
                Emit(MediationEvent::RewardedClosed);
                break;
            case AdSlot::Event::ShowFailed:
                Emit(MediationEvent::RewardedShowFailed);
                break;
        }
    }
    bannerEvents_.clear();
    banner_.Step(deltaTime, bannerEvents_);
    for (AdBannerSlot::Event e : bannerEvents_)
        Emit(e == AdBannerSlot::Event::Loaded ? MediationEvent::BannerLoaded : MediationEvent::BannerLoadFailed);
}

}  // namespace platform::ads
