// depthsortobject: the draw order of a prop or effect from the height of a
// reference point: lower points are drawn in front of higher ones, one order step
// per 0.01 scene units, in the band 10000 (or 20000 when alwaysOnTop). Computed
// after all frame updates, only when the point moved or the band changed; a
// sprite mask on the object is kept two orders either side every frame.
#pragma once

#include <cstdint>

#include "engine/Scene.h"

namespace game {

class depthsortobject : public engine::Component {
public:
    engine::Handle<engine::SceneObject> depthPoint;
    float elevation = 0;  // height of what the object stands on
    bool alwaysOnTop = false;
    std::int32_t orderOffset = 0;
    engine::Vector3 prevPos;
    bool prevAlways = false;
    std::int32_t sortingOrder = 0;

    void LateUpdate() override { Refresh(); }
    void Refresh();

private:
    bool computed_ = false;
};

}  // namespace game
