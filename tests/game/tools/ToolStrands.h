// Strand helpers for the tests of the washing and drying tools: a point on a
// seated customer's hair or beard, a strand lying sideways, and where a
// strand's tip is in the world.
#pragma once

#include "ToolWorld.h"

namespace tooltest {

// Half way along the longest front strand of the seated customer with the
// given kind (head hair or beard), in the world.
inline engine::Vector3 PointOnHair(const ToolWorld& w, bool facial) {
    const game::HairScript* best = nullptr;
    for (const game::HairScript* s : w.Strands())
        if (s->isFacialHair == facial && !s->isBehindCharacter && !s->isShaved && (!best || s->length > best->length))
            best = s;
    EXPECT_NE(best, nullptr);
    if (!best) return {};
    const engine::Vector3 p = best->GetTransform().TransformPoint(best->GetPositionAtLength(best->length / 2));
    return {p.x, p.y, 0};
}

inline engine::Vector3 Tip(const game::HairScript& s) {
    return s.GetTransform().TransformPoint(s.GetPositionAtLength(s.length));
}

// A strand of length 2 lying to the right of its root, its collider taken.
inline game::HairScript& Sideways(ToolWorld& w, engine::Vector3 root) {
    game::HairScript& s = w.Strand(root, 2);
    const engine::Vector3 right = s.GetTransform().InverseTransformDirection({1, 0, 0});
    for (int i = 0; i < static_cast<int>(s.controlPoints.size()); ++i)
        s.controlPoints[static_cast<std::size_t>(i)] = right * (s.SegmentLength() * static_cast<float>(i + 1));
    s.Refresh(true, false);
    w.t.Step(4);
    return s;
}

}  // namespace tooltest
