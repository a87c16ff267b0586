// emoteAnimator: plays random emotes on an animated character through the
// animator integer "randomEmote" (1 to 3; 0 is rest). An emote starts when the
// timer runs out or when playRandomEmote is set; while the timer stays expired a
// new value is set every frame until the emote's end event calls
// ResetanimToDefault, which rests the animator and starts three seconds anew.
// In calm mode no emote starts.
#pragma once

#include "engine/Scene.h"

namespace game {

class emoteAnimator : public engine::Component {
public:
    static constexpr const char* kParameter = "randomEmote";
    static constexpr float kPause = 3;

    float timer = kPause;
    // Request: start an emote on the next frame, even while the timer runs.
    bool playRandomEmote = false;

    void PlayRandomEmote();
    void ResetanimToDefault();

    void Update() override;
};

}  // namespace game
