/*
 * Turns a two-finger pinch into the object's scale. Update stores distance and scale when a finger
 * goes down, and later frames work from that pair.
 */
#include "game/core/PinchScale.h"

#include <cmath>

#include "engine/Application.h"

namespace game {

namespace {

bool Over(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}

}  // namespace

void PinchScale::Update() {
    const engine::Input& input = GetApp().input;
    if (input.TouchCount() != 2) return;
    const engine::Touch a = input.GetTouch(0), b = input.GetTouch(1);
    if (Over(a) || Over(b)) return;
    const float distance = engine::Vector2::Distance(a.position, b.position);
    if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
        initialDistance = distance;
        initialScale = GetTransform().LocalScale();
        return;
    }
    // Two fingers that went down on one spot give no ratio to scale by.
    if (std::abs(initialDistance) < 1e-5f) return;
    // Scaling from the stored start keeps frames from compounding: fingers 100 apart at first and
    // 150 now give 1.5 times the initial scale.
    GetTransform().SetLocalScale(initialScale * (distance / initialDistance));
}

}  // namespace game
