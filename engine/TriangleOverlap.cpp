#include "engine/TriangleOverlap.h"

#include <algorithm>
#include <cmath>

namespace engine::TriangleOverlap {

Vector3 ClosestPoint(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // By the region of the triangle's plane the point projects into.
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
    // A degenerate triangle has no inside: its edges were tested above.
    if (!(std::fabs(sum) > 0)) return a;
    return a + ab * (vb / sum) + ac * (vc / sum);
}

bool Sphere(Vector3 center, float radius, Vector3 a, Vector3 b, Vector3 c) {
    return (ClosestPoint(center, a, b, c) - center).SqrMagnitude() <= radius * radius;
}

namespace {

// The triangle and the box project onto `axis` with overlapping intervals.
bool OverlapOn(Vector3 axis, Vector3 h, Vector3 a, Vector3 b, Vector3 c) {
    // A zero axis (parallel edges) separates nothing.
    if (axis.SqrMagnitude() < 1e-12f) return true;
    const float pa = Vector3::Dot(a, axis), pb = Vector3::Dot(b, axis), pc = Vector3::Dot(c, axis);
    const float r = h.x * std::fabs(axis.x) + h.y * std::fabs(axis.y) + h.z * std::fabs(axis.z);
    return std::max({pa, pb, pc}) >= -r && std::min({pa, pb, pc}) <= r;
}

}  // namespace

bool CentredBox(Vector3 h, Vector3 a, Vector3 b, Vector3 c) {
    // Separating axes: the box's three, the triangle's normal, and the nine
    // crosses of a box axis with a triangle edge.
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Vector3 edges[3] = {b - a, c - b, a - c};
    for (const Vector3& axis : axes)
        if (!OverlapOn(axis, h, a, b, c)) return false;
    if (!OverlapOn(Vector3::Cross(edges[0], edges[1]), h, a, b, c)) return false;
    for (const Vector3& axis : axes)
        for (const Vector3& edge : edges)
            if (!OverlapOn(Vector3::Cross(axis, edge), h, a, b, c)) return false;
    return true;
}

}  // namespace engine::TriangleOverlap
