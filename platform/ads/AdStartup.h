// AdStartup: a stand-in network's initialisation: it answers after the
// network's latency on the scene clock, and fails when the network is set to.
#pragma once

#include <optional>

#include "platform/ads/AdNetworkSettings.h"

namespace platform::ads {

class AdStartup {
public:
    explicit AdStartup(const AdNetworkSettings& settings) : settings_(settings) {}

    void Begin() {
        if (state_ == State::Idle) {
            state_ = State::Running;
            timer_ = settings_.latencySeconds;
        }
    }
    bool Succeeded() const { return state_ == State::Succeeded; }
    bool Running() const { return state_ == State::Running; }
    // The outcome on the step that decides it: true started, false failed.
    std::optional<bool> Step(float deltaTime) {
        if (state_ != State::Running) return std::nullopt;
        timer_ -= deltaTime;
        if (timer_ > 0) return std::nullopt;
        state_ = settings_.failure == AdFailure::Init ? State::Failed : State::Succeeded;
        return state_ == State::Succeeded;
    }

private:
    enum class State { Idle, Running, Succeeded, Failed };
    const AdNetworkSettings& settings_;
    State state_ = State::Idle;
    float timer_ = 0;
};

}  // namespace platform::ads
