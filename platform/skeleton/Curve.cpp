#include "platform/skeleton/Curve.h"

namespace platform::skeleton {

namespace {

// One coordinate of the bezier from 0 through p1 and p2 to 1 at parameter s.
float BezierAt(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

}  // namespace

float Curve::Apply(float percent) const {
    if (percent <= 0) return 0;
    if (percent >= 1) return 1;
    switch (type) {
        case CurveType::Linear: return percent;
        case CurveType::Stepped: return 0;
        case CurveType::Bezier: break;
    }
    // x(s) rises monotonically because the control x values lie in 0..1, so
    // bisection finds the parameter; 24 halvings are below float precision.
    float lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        float mid = (lo + hi) * 0.5f;
        if (BezierAt(cx1, cx2, mid) < percent)
            lo = mid;
        else
            hi = mid;
    }
    return BezierAt(cy1, cy2, (lo + hi) * 0.5f);
}

}  // namespace platform::skeleton
