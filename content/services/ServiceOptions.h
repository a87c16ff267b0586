// ServiceOptions: what the front end (the command line) tells the service layer
// before the first scene builds it: the backend's addresses, a link the game
// was started with, the player's "no ads", how the stand-in ad networks behave,
// and whether web pages may really open (a headless run only logs them).
#pragma once

#include <string>
#include <vector>

#include "engine/SceneSystem.h"
#include "platform/backend/BackendSettings.h"

namespace content {

struct ServiceOptions : engine::SceneSystem {
    platform::backend::BackendSettings backend;
    std::string launchLink;
    bool noAds = false;
    // Each "network:key=value,..." as the --ad-network option takes it.
    std::vector<std::string> adNetworkOptions;
    bool openWebPages = true;

    // The scene's options; the defaults (offline, ads as configured) when the
    // front end set none.
    static ServiceOptions& Of(engine::Scene& scene);
};

}  // namespace content
