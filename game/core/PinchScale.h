// PinchScale: two fingers scale the object by how far apart they move. Only a
// frame with exactly two touches, neither ending, counts; the frame either
// finger goes down records the starting distance and scale.
#pragma once

#include "engine/Scene.h"
#include "engine/Vector3.h"

namespace game {

class PinchScale : public engine::Component {
public:
    float initialDistance = 0;
    engine::Vector3 initialScale;

    void Update() override;
};

}  // namespace game
