// AdNetworkSettings: how one of our stand-in ad networks behaves, so that tests
// and scripts can make a network full, empty, slow or failing. Read from the
// assets file "ads/networks.json" (one object per network: "kids", "safeVideo",
// "mediation") or changed by command-line options (ApplyAdNetworkOption). A bad
// or missing value in the file is logged and keeps its default; a missing or
// damaged file gives the defaults.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Random.h"
#include "engine/Resources.h"

namespace platform::ads {

// What breaks: nothing; the network's start-up; every load; every show at once;
// the card, which breaks off while it is on screen.
enum class AdFailure { None, Init, Load, Show, MidShow };

struct AdNetworkSettings {
    float fillRate = 1;           // chance (0..1) that a load finds an ad; 0 makes the network empty
    float latencySeconds = 0.5f;  // scene seconds from a request (start-up, load) to its answer
    AdFailure failure = AdFailure::None;
    float closeAfterSeconds = 3;   // the card's close button appears after this long
    float rewardAfterSeconds = 5;  // a rewarded card counts down this long, then pays
};

struct AdStandInSettings {
    AdNetworkSettings kids;
    AdNetworkSettings safeVideo;
    AdNetworkSettings mediation;
};

// How a network answers a load once its latency has passed: an ad (drawn at the
// fill rate from the scene's random source), no ad, or the failure it is set to.
enum class AdLoadAnswer { Filled, NoFill, Failed };
AdLoadAnswer DrawLoadAnswer(const AdNetworkSettings& settings, engine::Random& random);

inline constexpr const char* kAdStandInResource = "ads/networks.json";

// "none", "init", "load", "show", "midshow"; nullopt for anything else.
std::optional<AdFailure> ParseAdFailure(std::string_view name);
// The settings in a JSON text; what is missing or bad keeps its default.
AdStandInSettings ParseAdStandInSettings(std::string_view json);
// The settings in the assets file, or the defaults when it is missing or damaged.
AdStandInSettings LoadAdStandInSettings(const engine::Resources& resources);
// A command line's change to one network, "NETWORK:KEY=VALUE[,KEY=VALUE...]"
// (e.g. "kids:fillRate=0" or "mediation:latency=20,failure=midshow"), with the
// file's names and ranges. On a bad option returns false with the reason and
// changes nothing.
bool ApplyAdNetworkOption(AdStandInSettings& settings, std::string_view option, std::string& whyNot);

}  // namespace platform::ads
