#include "engine/TriangleOverlap.h"

#include <algorithm>
#include <cmath>

namespace engine::TriangleOverlap {

Vector3 ClosestPoint(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // By the Voronoi regions of the corners, the edges and the face.
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float sum = va + vb + vc;
    // A degenerate triangle (all corners on a line or a point) has no face region.
    if (!(std::fabs(sum) > 0)) return a;
    return a + ab * (vb / sum) + ac * (vc / sum);
}

bool Sphere(Vector3 a, Vector3 b, Vector3 c, Vector3 centre, float radius) {
    return (ClosestPoint(centre, a, b, c) - centre).SqrMagnitude() <= radius * radius;
}

namespace {

// The triangle and the box do not overlap along `axis` (a separating axis).
bool Separated(Vector3 axis, Vector3 a, Vector3 b, Vector3 c, Vector3 half) {
    const float pa = Vector3::Dot(a, axis), pb = Vector3::Dot(b, axis), pc = Vector3::Dot(c, axis);
    const float r = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y) + half.z * std::fabs(axis.z);
    return std::max({pa, pb, pc}) < -r || std::min({pa, pb, pc}) > r;
}

}  // namespace

bool Box(Vector3 a, Vector3 b, Vector3 c, Vector3 centre, Vector3 halfExtents) {
    // Separating axes: the box's three, the triangle's normal and the nine
    // cross products of their edges, with the box at the origin.
    a -= centre;
    b -= centre;
    c -= centre;
    const Vector3 edges[3] = {b - a, c - b, a - c};
    const Vector3 boxAxes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (const Vector3& axis : boxAxes)
        if (Separated(axis, a, b, c, halfExtents)) return false;
    if (Separated(Vector3::Cross(edges[0], edges[1]), a, b, c, halfExtents)) return false;
    for (const Vector3& box : boxAxes)
        for (const Vector3& edge : edges)
            if (Separated(Vector3::Cross(box, edge), a, b, c, halfExtents)) return false;
    return true;
}

}  // namespace engine::TriangleOverlap
