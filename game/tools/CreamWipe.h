// CreamWipe: the razor shaves through the shaving cream. On the `game` object
// beside the tools: while the razor is in hand and the pointer is held off the
// UI, the cream on the seated customer within reach of the pointer bursts.
#pragma once

#include "engine/Scene.h"

namespace game {

class CreamWipe : public engine::Component {
public:
    // Half the size of the square the razor's blade clears.
    static constexpr float kReach = 0.45f;
    // Seconds a wiped dab takes to go.
    static constexpr float kBurst = 0.15f;

    void LateUpdate() override;
};

}  // namespace game
