// Color: linear RGBA with float32 channels (0..1); Color32 is its byte form.
#pragma once

#include <cstdint>

namespace engine {

// Arithmetic treats alpha like the other channels and clamps nothing, so intermediate values may
// leave 0..1 until Color32::From brings them back.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Channel by channel, as for a tint: white changes nothing, and two alphas of 0.5 give 0.25.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Lerp(Color x, Color y, float t) {
        // Clamped so that the blend never runs past either end: t = 1.5 gives the same as t = 1.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return x + (y - x) * t;
    }
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;

    // Channels are clamped to 0..1 and rounded to the nearest byte.
    static constexpr Color32 From(Color c) {
        auto byte = [](float v) {
            v = v < 0 ? 0 : (v > 1 ? 1 : v);
            // The cast truncates, so adding 0.5 rounds: 0.5 becomes 127.5 + 0.5 = 128. The clamp
            // keeps the sum at 255.5 or less, which still fits the byte.
            return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    // A byte turned into a float here comes back unchanged through From.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
