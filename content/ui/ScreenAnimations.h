// The screens' authored animations, as animator controllers: the main menu's
// intro (skipped with "nointro"), the photo screen sliding in while
// "photoEnable" is set, the selector's entrance, the loading overlay's pulse, the
// short messages' pop and the level bar's glow.
// Each animates the object's own scale. Each also knows the bool "calm" (calm
// mode): the screens then come in with a slight slow grow or simply appear, the
// overlay pulses slowly, messages appear without a pop and the glow rests.
#pragma once

#include "engine/anim/AnimatorController.h"

namespace content {

engine::AnimatorControllerRef MenuIntroController();
engine::AnimatorControllerRef PhotoScreenController();
engine::AnimatorControllerRef SelectorIntroController();
engine::AnimatorControllerRef PulseController();
// A message that pops up on the trigger "noAd", stays a moment and shrinks away.
engine::AnimatorControllerRef MessagePopController();
// A shine that pulses while the bool "glow" is set.
engine::AnimatorControllerRef GlowController();

}  // namespace content
