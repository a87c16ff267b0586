// AdSlot: one full-screen ad format (interstitial or rewarded) of a stand-in
// network: a load answers after the network's latency with an ad (at its fill
// rate), no fill or a failure; a shown ad is an AdCard, polled every step.
// Events come out of Step, never out of the calls, as an SDK's arrive later on
// the main thread. Only one card can be on screen in a scene: Show refuses while
// another is open.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/AdNetworkSettings.h"

namespace platform::ads {

class AdSlot {
public:
    enum class Event { Loaded, NoFill, LoadFailed, Opened, Rewarded, Closed, ShowFailed };

    AdSlot(engine::Scene& scene, const AdNetworkSettings& settings, AdCard::Options card);
    // A slot takes its card with it: no card stays on screen with nobody to answer it.
    ~AdSlot();
    AdSlot(const AdSlot&) = delete;
    AdSlot& operator=(const AdSlot&) = delete;

    // Starts a load unless one runs, an ad waits or one is on screen.
    void Load();
    bool IsReady() const { return state_ == State::Ready; }
    bool IsLoading() const { return state_ == State::Loading; }
    bool IsShowing() const { return state_ == State::Showing; }
    // Shows the waiting ad; false (and nothing happens) without one or while
    // another card is open. A network set to fail shows nothing and reports
    // ShowFailed on the next step.
    bool Show();
    // The card on screen, if any.
    AdCard* Card() const { return card_.Get(); }

    // Advances the load and the card; appends this step's events in order.
    void Step(float deltaTime, std::vector<Event>& events);

private:
    enum class State { Empty, Loading, Ready, Showing };

    void StepCard(std::vector<Event>& events);

    engine::Scene& scene_;
    const AdNetworkSettings& settings_;
    AdCard::Options cardOptions_;
    State state_ = State::Empty;
    float loadTimer_ = 0;
    std::vector<Event> pending_;
    engine::Handle<AdCard> card_;
    bool rewardReported_ = false;
};

}  // namespace platform::ads
