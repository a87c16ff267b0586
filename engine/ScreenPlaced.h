// ScreenPlaced: implemented by components that know where they sit on the
// screen (UI rectangles), so that a headless script or a tutorial can aim at
// them by name. Screen pixels, origin at the bottom left.
#pragma once

#include "engine/Vector2.h"

namespace engine {

class ScreenPlaced {
public:
    virtual ~ScreenPlaced() = default;
    virtual Vector2 ScreenCenter() const = 0;
};

}  // namespace engine
