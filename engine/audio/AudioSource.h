// AudioSource: plays clips on its object. Its state runs on the scene's clock,
// not the sound card's, so IsPlaying means the same headless as in the window:
// true from Play (or PlayDelayed, while it waits) until the clip's end, forever
// while it loops, and while a one-shot still sounds. Turning loop off lets the
// current pass finish. Giving it a different clip stops the one playing (the
// same clip again changes nothing); one-shots play on. Stop ends everything. A
// disabled source plays nothing and stops when disabled.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
public:
    bool loop = false;
    float volume = 1;  // 0..1

    const AudioClipRef& Clip() const { return clip_; }
    void SetClip(AudioClipRef clip);

    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    struct Voice {
        AudioClipRef clip;
        double start = 0;  // scene time
        float volumeScale = 1;
        int channel = -1;
        bool looping = false;
    };
    double Now() const;
    void StartVoice(Voice& voice);
    void Halt(Voice& voice);

    AudioClipRef clip_;
    bool playing_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
