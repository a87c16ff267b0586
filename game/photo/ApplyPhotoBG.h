// ApplyPhotoBG: what the booth's transition does at its fixed points: the chosen
// picture goes up, and the camera button rests while the curtain moves.
#pragma once

#include "engine/Scene.h"

namespace game {

class ApplyPhotoBG : public engine::Component {
public:
    void ApplyBG();
    void CameraDisable();
    void CameraActivate();
};

}  // namespace game
