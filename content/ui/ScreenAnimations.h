// The screens' authored animations, as animator controllers: the main menu's
// intro (skipped with "nointro"), the photo screen sliding in while
// "photoEnable" is set, the selector's entrance, and the loading overlay's pulse.
// Each animates the object's own scale.
#pragma once

#include "engine/anim/AnimatorController.h"

namespace content {

engine::AnimatorControllerRef MenuIntroController();
engine::AnimatorControllerRef PhotoScreenController();
engine::AnimatorControllerRef SelectorIntroController();
engine::AnimatorControllerRef PulseController();

}  // namespace content
