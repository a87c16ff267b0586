// The grown-up gate's panel: a shade over the whole screen, the question, what
// has been typed, a keypad of ten digits and a close button, on a canvas above
// every other. Headless scripts answer it with `tap @GrownUpGate/Panel/Keypad/Key7`
// and close it with `tap @GrownUpGate/Panel/Close`.
#pragma once

#include "engine/Scene.h"
#include "game/services/GrownUpGate.h"

namespace content {

// Above everything, the ads included: nothing may cover the grown-up's keypad.
inline constexpr int kGrownUpGateSortingOrder = 33000;

// Builds the closed gate into the scene.
game::GrownUpGate& BuildGrownUpGate(engine::Scene& scene);

}  // namespace content
