/*
 * Adds the turned direction to a pull of constant strength, whatever the distance; endRange 2
 * under scale (1, -3, 2) reaches 6 units, and beyond that the force is zero.
 */
#include "engine/render/ForceField.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

Vector3 ForceField::ForceAt(Vector3 world) const {
    const Transform& t = GetTransform();
    Vector3 scale = t.LossyScale();
    float range = endRange * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    Vector3 toCentre = t.Position() - world;
    if (toCentre.SqrMagnitude() > range * range) return {};
    return t.TransformDirection({directionX, directionY, directionZ}) + toCentre.Normalized() * gravity;
}

}  // namespace engine
