/*
 * Expands one 32-bit seed into four state words, then steps them with shifts, rotations and xors
 * to produce 32-bit draws. The float, integer and circle draws all go through NextUInt, so they
 * share one state and the order of calls decides what a fixed seed yields.
 */
#include "engine/Random.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine {

namespace {
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
    std::uint64_t state = seed;
    for (auto& s : s_) s = SplitMix(state);
}

std::uint32_t Random::NextUInt() {
    std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The high half of draw times span lands in 0..span-1: with span 10, a draw of 0x80000000
    // gives 5.
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32));
}

Vector2 Random::InsideUnitCircle() {
    float angle = Value() * 2.0f * Mathf::PI;
    // Area grows with the radius squared, so the root keeps points from crowding the centre.
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine
