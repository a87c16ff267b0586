/*
 * Builds, multiplies and inverts transforms that keep rotation and scale in the upper left 3x3 and
 * translation in the last column. Points are treated as columns, so in A * B the right-hand matrix
 * acts first.
 */
#include "engine/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each column carries the scale of one axis, so scaling happens before rotation. The terms
    // expect a unit quaternion: a quarter turn about z has z = w = 0.7071, giving m[0][0] = 0 and
    // m[1][0] = 1, so x turns into y.
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[0][1] = (2 * (xy - wz)) * s.y;
    r.m[0][2] = (2 * (xz + wy)) * s.z;
    r.m[1][0] = (2 * (xy + wz)) * s.x;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[1][2] = (2 * (yz - wx)) * s.z;
    r.m[2][0] = (2 * (xz - wy)) * s.x;
    r.m[2][1] = (2 * (yz + wx)) * s.y;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[i][k] * o.m[k][j];
            r.m[i][j] = v;
        }
    return r;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A uniform scale of 1e-7 has a determinant of about 1e-21 and already counts as singular.
    if (std::fabs(det) < 1e-20f) return Identity();
    float inv = 1.0f / det;
    Matrix4x4 r;
    // The 3x3 inverse is the transposed cofactors divided by the determinant.
    r.m[0][0] = (e * i - f * h) * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vector3 t{m[0][3], m[1][3], m[2][3]};
    // Uses the inverted 3x3, so it must come after it. With scale 2 and translation 6 the result
    // is -3: point 8 maps back to 0.5 * 8 - 3 = 1.
    for (int row = 0; row < 3; ++row) r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
    return r;
}

}  // namespace engine
