// RandomAmbientSounds: now and then, while a customer is in the chair, one of the
// salon's ambient sounds on the game manager's effect source; the next one comes
// a whole number of seconds from 20 to 29 later.
#pragma once

#include <vector>

#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"

namespace game {

class RandomAmbientSounds : public engine::Component {
public:
    float randomSoundTimer = 20;
    std::vector<engine::AudioClipRef> randomSounds;

    void Update() override;
};

}  // namespace game
