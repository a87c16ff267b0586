// TriangleOverlap: does a triangle touch a sphere or a box? The narrow phase of
// the overlap queries of engine/Physics.h. Touching counts (a shared point is an
// overlap); a degenerate triangle is tested as the segment or point it is.
#pragma once

#include "engine/Vector3.h"

namespace engine::TriangleOverlap {

// The point of triangle abc nearest to p.
Vector3 ClosestPoint(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
bool Sphere(Vector3 center, float radius, Vector3 a, Vector3 b, Vector3 c);
// An axis-aligned box around the origin with the given half extents.
bool CentredBox(Vector3 halfExtents, Vector3 a, Vector3 b, Vector3 c);

}  // namespace engine::TriangleOverlap
