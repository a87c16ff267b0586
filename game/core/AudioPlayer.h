// AudioPlayer: two UI sounds played once on the game manager's audio source
// (a gallery entry's delete button, a menu opening). The source is taken when
// the component starts; before that, or without a game manager, nothing plays.
#pragma once

#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace game {

class AudioPlayer : public engine::Component {
public:
    engine::AudioClipRef audio;
    engine::AudioClipRef audio2;
    engine::Handle<engine::AudioSource> audioSource;

    void PlayAudio() { Play(audio); }
    void PlayAudio2() { Play(audio2); }

    void Start() override;

private:
    void Play(const engine::AudioClipRef& clip);
};

}  // namespace game
