// TriangleOverlap: exact touch tests of one triangle (three world corners)
// against a sphere and an axis-aligned box, the narrow phase of the overlap
// queries in engine/Physics.h. Touching (distance 0) counts as overlapping.
#pragma once

#include "engine/Vector3.h"

namespace engine::TriangleOverlap {

// The point of triangle abc nearest to p.
Vector3 ClosestPoint(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
bool Sphere(Vector3 a, Vector3 b, Vector3 c, Vector3 centre, float radius);
bool Box(Vector3 a, Vector3 b, Vector3 c, Vector3 centre, Vector3 halfExtents);

}  // namespace engine::TriangleOverlap
