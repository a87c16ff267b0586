// SpriteMask: a sprite-shaped mask that applies to the renderers whose sorting
// order lies between its back and front sorting orders. Props keep these two in
// step with their own order every frame (game/hair/depthsortobject).
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteMask : public Component {
public:
    SpriteRef sprite;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;
};

}  // namespace engine
