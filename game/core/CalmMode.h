// CalmMode: the settings switch for children who are overwhelmed easily, kept in
// the preference store under "calmMode" (1 is on) so that it holds across runs.
// While it is on there is no music, the effect sounds play at kEffectVolume and a
// repeated one-shot at most once per kRepeatGapSeconds (looping tool sounds play
// on, since a tool falling silent mid-stroke would feel broken), the customer has
// no voice and sits still, there are no flashes, the screens come in gently or
// cut (every animator whose controller has the bool "calm"), and neither an
// interstitial ad nor the maker's other apps pop up. Rewarded videos the child
// asks for and the banner stay as they were.
// Everything that sounds, moves or advertises asks IsOn here; the game manager
// applies a change (GameManager::ToggleCalmMode).
#pragma once

#include "engine/Application.h"
#include "engine/Scene.h"

namespace game {

class CalmMode {
public:
    static constexpr const char* kPreferenceKey = "calmMode";
    static constexpr const char* kAnimatorParameter = "calm";
    static constexpr float kEffectVolume = 0.5f;
    static constexpr float kRepeatGapSeconds = 1.5f;

    static bool IsOn(engine::Application& app);
    // Stores the switch and writes the preference file at once; false (logged)
    // when the file could not be written: the switch then holds for this run only.
    static bool Store(engine::Application& app, bool on);
    // The scene's sound mix and every animator in it that knows "calm", on hidden
    // screens too, follow `on`.
    static void ApplyTo(engine::Scene& scene, bool on);
};

}  // namespace game
