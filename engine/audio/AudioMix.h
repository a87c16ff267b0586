// AudioMix: the scene's mix over every audio source in it, set by the player's
// settings rather than by the code that plays a sound: a volume factor on top of
// each source's own volume, and the shortest time between two starts of the
// same one-shot clip on one source (a start that comes sooner is dropped, so a
// sound repeated in a burst is heard once). Looping and main clips are never
// dropped. A scene without one plays every sound as its source asks.
#pragma once

#include "engine/SceneSystem.h"

namespace engine {

class AudioMix : public SceneSystem {
public:
    float volume = 1;            // 0..1
    float oneShotRepeatGap = 0;  // seconds

    // The scene's mix, added at its defaults when it has none.
    static AudioMix& Of(Scene& scene);
};

}  // namespace engine
