// Vector2: a point or direction in the plane (screen pixels, UI, 2D physics).
#pragma once

#include <cmath>

#include "engine/Vector3.h"

namespace engine {

// A small value type for plane maths, built from plain float arithmetic. It sits on top of
// Vector3: a Vector2 becomes a Vector3 without a cast, while the way back has to be written out
// because it loses z. Methods return new values; only the compound assignments change the object.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z, so (1, 2, 5) becomes (1, 2); explicit keeps that loss visible at the call.
    constexpr explicit Vector2(Vector3 v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return {x, y, 0}; }

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // At or below 1e-5 the result is zero, so callers cannot count on unit length.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamps t to 0..1, so t = 1.5 gives the same result as t = 1.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
