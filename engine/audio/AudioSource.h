// AudioSource: plays clips on its object. Its state runs on the scene's clock,
// not the sound card's, so IsPlaying means the same headless as in the window:
// true from Play (or PlayDelayed, while it waits) until the clip's end, forever
// while it loops, and while a one-shot still sounds. Turning loop off lets the
// current pass finish. Giving it a different clip stops the one playing (the
// same clip again changes nothing); one-shots play on. Stop ends everything. A
// disabled source plays nothing and stops when disabled. The scene's AudioMix
// scales every volume and may drop a one-shot repeated too soon.
#pragma once

#include <string>
#include <utility>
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

    struct Sounding {
        std::string clip;
        float volume = 0;
    };
    // The clips sounding now (the main clip first, once a delayed start has come),
    // each with the volume it is heard at, the scene's mix included.
    std::vector<Sounding> SoundingNow() const;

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
    // The scene's mix volume; 1 without a mix.
    float MixVolume() const;
    // False (and remembered as heard when true) for a one-shot of `clip` that
    // started less than the mix's repeat gap ago.
    bool MayStartOneShot(const AudioClipRef& clip, double now);
    void StartVoice(Voice& voice);
    void Halt(Voice& voice);

    AudioClipRef clip_;
    bool playing_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
    // When each one-shot clip last started, kept only while the mix has a repeat gap.
    std::vector<std::pair<AudioClipRef, double>> oneShotStarts_;
};

}  // namespace engine
