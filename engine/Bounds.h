// Bounds: an axis-aligned box (min and max corners), the broad-phase shape of
// colliders. A box may be flat in any axis (a strand's ribbon lies in a plane).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                std::numeric_limits<float>::infinity()};
    Vector3 max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity()};

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Extents() const { return (max - min) * 0.5f; }

    void Encapsulate(Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }

    // Whether two boxes touch (shared faces count).
    bool Intersects(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }

    // Whether the segment origin + direction * [0, maxDistance] touches the box.
    // The direction need not be unit; the slabs are tested with inclusive ends so
    // that a flat box is still hit.
    bool IntersectsRay(Vector3 origin, Vector3 direction, float maxDistance) const {
        float lo = 0, hi = maxDistance;
        const float o[3] = {origin.x, origin.y, origin.z};
        const float d[3] = {direction.x, direction.y, direction.z};
        const float bmin[3] = {min.x, min.y, min.z};
        const float bmax[3] = {max.x, max.y, max.z};
        for (int axis = 0; axis < 3; ++axis) {
            if (std::fabs(d[axis]) < 1e-12f) {
                if (o[axis] < bmin[axis] || o[axis] > bmax[axis]) return false;
                continue;
            }
            float inv = 1.0f / d[axis];
            float t0 = (bmin[axis] - o[axis]) * inv;
            float t1 = (bmax[axis] - o[axis]) * inv;
            if (t0 > t1) std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
            if (lo > hi) return false;
        }
        return true;
    }
};

}  // namespace engine
