// randomCarScript: on a passing car; the end of the car's drive calls DestroyCar.
#pragma once

#include "engine/Scene.h"

namespace game {

class randomCarScript : public engine::Component {
public:
    // Removes the car (this object) at the end of the frame.
    void DestroyCar() { GetScene().Destroy(GetObject()); }
};

}  // namespace game
