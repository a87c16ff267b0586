/*
 * Builds rotations from an axis and angle or from Euler degrees, turns vectors with them and reads
 * the angles back. Euler and EulerAngles share one order, z first, then x, then y, so neither can
 * change alone. Rotating a vector and reading angles both assume unit length.
 */
#include "engine/Quaternion.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    Quaternion qx = AngleAxis(d.x, {1, 0, 0});
    Quaternion qy = AngleAxis(d.y, {0, 1, 0});
    Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Qy * Qx * Qz: read the rotation matrix entries.
    float m21 = 2.0f * (y * z - w * x);  // -sin(x)
    // Rounding can push the value just past 1, where asin would return NaN.
    float sx = Mathf::Clamp(-m21, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    // Beyond 0.9999, about 89.2 degrees, both atan2 arguments shrink towards zero and stop being
    // reliable.
    if (std::fabs(sx) < 0.9999f) {
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: fold the whole turn into y.
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = rad * Mathf::Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle such as -0.000001 rounds to exactly 360 after the addition, so it
        // is folded to 0.
        return deg >= 360.0f ? 0.0f : deg;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

}  // namespace engine
