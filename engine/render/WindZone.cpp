/*
 * Works out the wind's push at a world point from a direction, a strength and optional random
 * gusts.
 */
#include "engine/render/WindZone.h"

#include "engine/Scene.h"

namespace engine {

Vector3 WindZone::ForceAt(Vector3 world, Random& random) const {
    const Transform& t = GetTransform();
    Vector3 direction;
    float strength = windMain;
    if (mode == WindZoneMode::Directional) {
        direction = t.Forward();
    } else {
        Vector3 out = world - t.Position();
        float distance = out.Magnitude();
        if (radius <= 0 || distance >= radius) return {};
        direction = out.Normalized();
        // At radius 20 and distance 5, three quarters of windMain remains.
        strength *= 1 - distance / radius;
    }
    Vector3 force = direction * strength;
    // Gusts act on x and y only.
    if (windTurbulence != 0) force += Vector3{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0} * windTurbulence;
    return force;
}

}  // namespace engine
