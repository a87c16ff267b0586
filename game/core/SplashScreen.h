// SplashScreen: the operations the splash animation calls as it plays: the
// loading sound on this object's own audio source, the salon's music on the
// audio source of the game manager's `game` object, and hiding the splash.
#pragma once

#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"

namespace game {

class SplashScreen : public engine::Component {
public:
    engine::AudioClipRef loadingAudio;

    void StartAudio();
    void StartMusic();
    void CloseSplashScreen() { GetObject().SetActive(false); }
};

}  // namespace game
