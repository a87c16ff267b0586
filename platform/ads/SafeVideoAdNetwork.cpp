/*
 * Keeps one ad slot per placement id and reports the slots' events through a single callback,
 * translated and tagged with the id. A placement has to be configured before it is loaded, and
 * loads made during the startup are queued until Step sees it end. Step drives both the startup
 * and the slots.
 */
#include "platform/ads/SafeVideoAdNetwork.h"

#include <utility>

#include "engine/Log.h"

namespace platform::ads {

namespace {

SafeVideoEvent VideoEvent(AdSlot::Event e) {
    switch (e) {
        case AdSlot::Event::Loaded:
            return SafeVideoEvent::Loaded;
        case AdSlot::Event::NoFill:
            return SafeVideoEvent::Empty;
        case AdSlot::Event::LoadFailed:
            return SafeVideoEvent::FailedToLoad;
        case AdSlot::Event::Opened:
            return SafeVideoEvent::Shown;
        case AdSlot::Event::Rewarded:
            return SafeVideoEvent::Ended;
        case AdSlot::Event::Closed:
            return SafeVideoEvent::Closed;
        case AdSlot::Event::ShowFailed:
            return SafeVideoEvent::FailedToShow;
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new one isn't handled.
    return SafeVideoEvent::FailedToShow;
}

}  // namespace

// The scene is kept by reference for the slots that Configure makes later, so it must outlive this
// object.
SafeVideoAdNetwork::SafeVideoAdNetwork(engine::Scene& scene, AdNetworkSettings settings)
    : scene_(scene), settings_(settings), startup_(settings_) {}

void SafeVideoAdNetwork::Configure(std::int32_t placementId, AdKind kind) {
    if (placements_.contains(placementId)) {
        engine::Log::Warning("Ads: {} placement {} is configured already; keeping its first kind", kName, placementId);
        return;
    }
    AdCard::Options card{kind, kName};
    card.closeOnlyAfterReward = kind == AdKind::Rewarded;
    placements_.emplace(placementId, std::make_unique<AdSlot>(scene_, settings_, card));
}

void SafeVideoAdNetwork::Load(std::int32_t placementId) {
    auto found = placements_.find(placementId);
    if (found == placements_.end()) {
        engine::Log::Warning("Ads: {} has no placement {}; load refused", kName, placementId);
        return;
    }
    // Loads asked for while the network starts wait for it.
    if (IsInitialised())
        found->second->Load();
    else if (startup_.Running())
        waiting_.push_back(placementId);
}

bool SafeVideoAdNetwork::IsAdAvailable(std::int32_t placementId) const {
    auto found = placements_.find(placementId);
    return found != placements_.end() && found->second->IsReady();
}

bool SafeVideoAdNetwork::Play(std::int32_t placementId) {
    auto found = placements_.find(placementId);
    return found != placements_.end() && found->second->Show();
}

void SafeVideoAdNetwork::Step(float deltaTime) {
    if (auto started = startup_.Step(deltaTime)) {
        if (!*started) engine::Log::Warning("Ads: {} failed to start", kName);
        // The list is moved out first, since Load may append to waiting_. An id queued twice is
        // loaded twice; after a failed start that is no longer running, the queued loads are
        // dropped.
        for (std::int32_t id : std::exchange(waiting_, {})) Load(id);
    }
    for (auto& [id, slot] : placements_) {
        events_.clear();
        slot->Step(deltaTime, events_);
        for (AdSlot::Event e : events_)
            if (callback_) callback_(id, VideoEvent(e));
    }
}

}  // namespace platform::ads
