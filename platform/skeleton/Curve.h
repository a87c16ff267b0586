// Curve: how a timeline moves from one key to the next. Linear, stepped (hold
// the key's value until the next key) or a cubic bezier from (0,0) to (1,1)
// whose two control points have x in 0..1, so time never runs backwards.
#pragma once

#include <cstdint>

namespace platform::skeleton {

enum class CurveType : std::uint8_t { Linear, Stepped, Bezier };

struct Curve {
    CurveType type = CurveType::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;  // bezier control points

    static Curve Bezier(float cx1, float cy1, float cx2, float cy2) { return {CurveType::Bezier, cx1, cy1, cx2, cy2}; }

    // The share (0 at this key, 1 at the next) of the way between the two key
    // values at `percent` of the time between them.
    float Apply(float percent) const;
};

}  // namespace platform::skeleton
