// AdNetwork: the three ad networks the mediation walks, and one entry of its
// order (a smaller priority is tried first).
#pragma once

#include <cstdint>

namespace game {

enum class AdNetwork : std::int32_t {
    NETWORK_KIDS = 0,
    NETWORK_SAFEVIDEO = 1,
    NETWORK_MEDIATION = 2,
    _COUNT = 3,
};

struct AdNetworkConfig {
    AdNetwork id = AdNetwork::NETWORK_KIDS;
    std::int32_t priority = 0;
};

}  // namespace game
