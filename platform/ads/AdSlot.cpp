/*
 * Runs one ad through the states Empty, Loading, Ready, Showing and back to Empty. Load and Show
 * change the state at once but leave their events to Step, which counts down the latency, draws
 * the answer and polls the card. However a show ends, the ad is used up and Load must be called
 * again.
 */
#include "platform/ads/AdSlot.h"

namespace platform::ads {

// The settings are held by reference, so they must outlive the slot.
AdSlot::AdSlot(engine::Scene& scene, const AdNetworkSettings& settings, AdCard::Options card)
    : scene_(scene), settings_(settings), cardOptions_(std::move(card)) {}

AdSlot::~AdSlot() {
    if (AdCard* card = card_.Get()) scene_.Destroy(card->GetObject());
}

void AdSlot::Load() {
    if (state_ != State::Empty) return;
    state_ = State::Loading;
    loadTimer_ = settings_.latencySeconds;
}

// A refusal leaves a waiting ad Ready for a later try, while a set show failure returns true and
// uses the ad up.
bool AdSlot::Show() {
    if (state_ != State::Ready || AdCard::IsAnyOpen(scene_)) return false;
    if (settings_.failure == AdFailure::Show) {
        state_ = State::Empty;
        pending_.push_back(Event::ShowFailed);
        return true;
    }
    // The two times and breaksOff come from the network's settings at each show, whatever the
    // constructor's options held.
    AdCard::Options options = cardOptions_;
    options.closeAfterSeconds = settings_.closeAfterSeconds;
    options.rewardAfterSeconds = settings_.rewardAfterSeconds;
    options.breaksOff = settings_.failure == AdFailure::MidShow;
    card_ = &AdCard::Open(scene_, options);
    state_ = State::Showing;
    rewardReported_ = false;
    pending_.push_back(Event::Opened);
    return true;
}

// Queued events go out first, so Opened comes before anything the card itself reports.
void AdSlot::Step(float deltaTime, std::vector<Event>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    if (state_ == State::Loading) {
        loadTimer_ -= deltaTime;
        // With a latency of 0.5 and steps of 0.2 the answer comes on the third step.
        if (loadTimer_ > 0) return;
        switch (DrawLoadAnswer(settings_, scene_.random)) {
            case AdLoadAnswer::Filled:
                events.push_back(Event::Loaded);
                break;
            case AdLoadAnswer::NoFill:
                events.push_back(Event::NoFill);
                break;
            case AdLoadAnswer::Failed:
                events.push_back(Event::LoadFailed);
                break;
        }
        state_ = events.back() == Event::Loaded ? State::Ready : State::Empty;
    } else if (state_ == State::Showing) {
        StepCard(events);
    }
}

void AdSlot::StepCard(std::vector<Event>& events) {
    AdCard* card = card_.Get();
    // Checked before the ending, so a card that has both paid and closed since the last step gives
    // Rewarded, then Closed.
    if (card && card->RewardEarned() && !rewardReported_) {
        rewardReported_ = true;
        events.push_back(Event::Rewarded);
    }
    if (card && !card->IsClosed() && !card->BrokeOff()) return;
    // A card destroyed by someone else ended like a close, except that a rewarded
    // one cut off before it paid failed to show.
    bool cutOff = !card && cardOptions_.kind == AdKind::Rewarded && !rewardReported_;
    events.push_back((card && card->BrokeOff()) || cutOff ? Event::ShowFailed : Event::Closed);
    if (card) scene_.Destroy(card->GetObject());
    card_.Reset();
    state_ = State::Empty;
}

}  // namespace platform::ads
