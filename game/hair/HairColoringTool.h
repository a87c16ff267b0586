// HairColoringTool: what a strand needs from the colouring tool on the tool root
// (`GameManager.game`). The tool's component (ColorHair) derives from it, a salon
// tool like the others. While it is enabled, every rebuilt strand paints its
// control points near the paint cloud.
#pragma once

#include "game/tools/SalonTool.h"

namespace game {

class HairColoringTool : public SalonTool {
public:
    // The paint cloud that follows the pointer; strands blend towards their
    // colour within reach of its world position.
    engine::Handle<engine::SceneObject> coloringParticle;
};

}  // namespace game
