// ForceField: pushes the particles inside its sphere (endRange, scaled by the
// object) with a constant direction, turned with the object (directionX/Y/Z,
// per second), and pulls them toward its centre with `gravity` (negative pushes
// out). Tools switch it off by zeroing the direction.
#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

class ForceField : public Component {
public:
    float endRange = 1;
    float directionX = 0, directionY = 0, directionZ = 0;
    float gravity = 0;

    // The acceleration a particle at this world point feels.
    Vector3 ForceAt(Vector3 world) const;
};

}  // namespace engine
