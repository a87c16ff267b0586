#include "platform/skeleton/Curve.h"

#include <cmath>

namespace platform::skeleton {

namespace {

// One coordinate of the bezier from 0 through p1 and p2 to 1 at parameter s.
float BezierAt(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

float BezierSlope(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

float Curve::Apply(float percent) const {
    if (percent <= 0) return 0;
    if (percent >= 1) return 1;
    switch (type) {
        case CurveType::Linear:
            return percent;
        case CurveType::Stepped:
            return 0;
        case CurveType::Bezier:
            break;
    }
    // x(s) rises monotonically because the control x values lie in 0..1. Newton
    // steps find the parameter in a few rounds (this runs for every keyed bone
    // every frame); a step that would leave the bracket halves it instead, so
    // flat stretches of x(s) cannot send it astray.
    float lo = 0, hi = 1, s = percent;
    for (int i = 0; i < 16; ++i) {
        float error = BezierAt(cx1, cx2, s) - percent;
        if (std::fabs(error) < 1e-7f) break;
        if (error < 0)
            lo = s;
        else
            hi = s;
        float slope = BezierSlope(cx1, cx2, s);
        float next = slope > 1e-6f ? s - error / slope : lo - 1;
        s = next > lo && next < hi ? next : (lo + hi) * 0.5f;
    }
    return BezierAt(cy1, cy2, s);
}

}  // namespace platform::skeleton
