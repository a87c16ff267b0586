// photoFlash: the white flash over the screens when the shutter goes. Its image
// fades out over `seconds`, then the flash destroys itself (Kill).
#pragma once

#include "engine/Scene.h"

namespace game {

class photoFlash : public engine::Component {
public:
    float seconds = 0.45f;

    void Update() override;
    void Kill();

private:
    float age_ = 0;
};

}  // namespace game
