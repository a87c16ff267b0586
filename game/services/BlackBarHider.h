// BlackBarHider: shows the canvas on its object (the bar behind a banner ad)
// exactly while a banner is visible.
#pragma once

#include "engine/Component.h"

namespace game {

class BlackBarHider : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
