// AdHarness: an AdSystem in a test scene with quick stand-in networks (every
// network full, answering in 0.1 s; cards closable after 2 s, paying after 4 s),
// a configuration table, a record of analytics events and a loading flag.
// Change `standIns`, `config` or the system's settings before the first Step.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/services/AdSystem.h"
#include "platform/ads/AdCard.h"
#include "support/TestScene.h"

namespace adtest {

inline platform::ads::AdNetworkSettings Quick(float fill = 1, platform::ads::AdFailure failure = {}) {
    return {fill, 0.1f, failure, 2, 4};
}
inline platform::ads::AdNetworkSettings Empty() { return Quick(0); }
inline platform::ads::AdNetworkSettings Slow() { return {1, 60, {}, 2, 4}; }
inline platform::ads::AdNetworkSettings Failing() { return Quick(1, platform::ads::AdFailure::Load); }

// Counts the answers of one rewarded request.
struct RewardRecord {
    int calls = 0;
    bool last = false;
    game::AdSystem::RewardedCallback Callback() {
        return [this](bool success) {
            ++calls;
            last = success;
        };
    }
};

struct AdHarness {
    // Before the scene: the system answers a request in flight when the scene goes.
    RewardRecord reward;
    testsupport::TestScene t;
    std::map<std::string, int, std::less<>> config;
    std::vector<std::string> events;  // "name place=value"
    bool loading = false;
    game::AdSystem* ads = nullptr;

    AdHarness() {
        ads = &t.scene.CreateObject("Zumora").AddComponent<game::AdSystem>();
        ads->standIns = platform::ads::AdStandInSettings{Quick(), Quick(), Quick()};
        ads->services.getConfigInt = [this](std::string_view key, int fallback) {
            auto found = config.find(key);
            return found == config.end() ? fallback : found->second;
        };
        ads->services.logEvent = [this](std::string_view e, std::string_view p, std::string_view v) {
            events.push_back(std::string(e) + " " + std::string(p) + "=" + std::string(v));
        };
        ads->services.isLoading = [this] { return loading; };
    }

    void Seconds(float s) { t.StepSeconds(s); }

    platform::ads::AdCard* Card() const { return t.scene.FindObjectOfType<platform::ads::AdCard>(); }
    // The network that filled the card on screen, empty without one.
    std::string CardNetwork() const { return Card() ? Card()->GetOptions().network : std::string{}; }
    // Closes the card on screen once its close button shows.
    void CloseCard() {
        while (Card() && !Card()->CloseButtonShown()) t.Step();
        if (Card()) Card()->Close();
        t.Step();
    }
};

}  // namespace adtest
