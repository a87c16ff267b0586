// Random: the scene's one seedable source of uniform numbers (xoshiro128**), so a
// fixed seed replays a session draw for draw.
#pragma once

#include <cstdint>

#include "engine/Vector2.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);

    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform in [min, max): the upper bound is excluded; min when max <= min.
    int Range(int min, int max);
    // A point uniformly inside the unit circle.
    Vector2 InsideUnitCircle();

private:
    std::uint32_t s_[4];
};

}  // namespace engine
