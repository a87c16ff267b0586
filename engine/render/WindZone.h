// WindZone: wind that blows particles. Directional wind blows everywhere along
// the object's forward axis (turn the object to aim it); spherical wind blows
// out from the object, fading to nothing at `radius`. windMain is the strength
// (acceleration per second); windTurbulence adds random gusts of that size.
#pragma once

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Vector3.h"

namespace engine {

enum class WindZoneMode { Directional, Spherical };

class WindZone : public Component {
public:
    WindZoneMode mode = WindZoneMode::Directional;
    float radius = 20;
    float windMain = 1;
    float windTurbulence = 0;

    Vector3 ForceAt(Vector3 world, Random& random) const;
};

}  // namespace engine
