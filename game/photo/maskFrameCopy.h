// maskFrameCopy: the object's sprite mask takes its sprite renderer's sprite
// after every frame step, so a frame that changes its picture masks by it.
#pragma once

#include "engine/Scene.h"

namespace game {

class maskFrameCopy : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace game
