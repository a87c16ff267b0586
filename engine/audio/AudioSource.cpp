/*
 * Runs each sound as a voice with a start time on the scene's clock and, when the device is
 * audible, a mixer channel. The play calls create voices, Update starts delayed ones and retires
 * finished ones, and Stop halts them all. Timing is worked out from start and clip length alone,
 * so a voice without a channel still runs its course.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Scene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMix.h"

namespace engine {

namespace {
// Adding 0.5 rounds to the nearest step: 0.7 gives 89.6 + 0.5, so 90 of 128.
int ChannelVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

double AudioSource::Now() const { return GetTime().time; }

float AudioSource::MixVolume() const {
    const AudioMix* mix = GetScene().GetSystem<AudioMix>();
    return mix ? mix->volume : 1.0f;
}

bool AudioSource::MayStartOneShot(const AudioClipRef& clip, double now) {
    const AudioMix* mix = GetScene().GetSystem<AudioMix>();
    const double gap = mix ? mix->oneShotRepeatGap : 0.0;
    // What survives this is younger than the gap, so finding the clip below means it is too soon.
    // A dropped start is not recorded: with a gap of 0.1, starts at 0, 0.06 and 0.12 play, drop
    // and play. A gap of 0 empties the list.
    std::erase_if(oneShotStarts_, [&](const auto& start) { return now - start.second >= gap; });
    if (gap <= 0) return true;
    if (std::any_of(oneShotStarts_.begin(), oneShotStarts_.end(),
                    [&](const auto& start) { return start.first == clip; }))
        return false;
    oneShotStarts_.emplace_back(clip, now);
    return true;
}

void AudioSource::StartVoice(Voice& voice) {
    if (!AudioDevice::Audible() || !voice.clip || !voice.clip->Chunk()) return;
    // Channel -1 asks for any free one. If none is free the result is -1 and the voice stays
    // silent.
    voice.channel = Mix_PlayChannel(-1, voice.clip->Chunk(), voice.looping ? -1 : 0);
    if (voice.channel >= 0) Mix_Volume(voice.channel, ChannelVolume(volume * voice.volumeScale * MixVolume()));
}

void AudioSource::Halt(Voice& voice) {
    // The channel may have been handed to another sound since ours ended.
    if (voice.channel >= 0 && voice.clip && Mix_GetChunk(voice.channel) == voice.clip->Chunk())
        Mix_HaltChannel(voice.channel);
    voice.channel = -1;
}

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip == clip_) return;
    if (playing_) {
        Halt(main_);
        playing_ = false;
    }
    clip_ = std::move(clip);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!IsActiveAndEnabled() || !clip_) return;
    Halt(main_);
    main_ = {clip_, Now() + std::max(0.0f, seconds), 1, -1, loop};
    // A clip of length 0 must not count as playing: the loop in Update that advances the start
    // would never end.
    playing_ = clip_->Length() > 0;
    if (playing_ && seconds <= 0) StartVoice(main_);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!IsActiveAndEnabled() || !clip || clip->Length() <= 0) return;
    if (!MayStartOneShot(clip, Now())) return;
    Voice voice{clip, Now(), volumeScale, -1, false};
    StartVoice(voice);
    oneShots_.push_back(std::move(voice));
}

void AudioSource::Stop() {
    if (playing_) Halt(main_);
    playing_ = false;
    for (auto& v : oneShots_) Halt(v);
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    const double now = Now();
    if (playing_ && (loop || now < main_.start + main_.clip->Length())) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& v) { return now < v.start + v.clip->Length(); });
}

std::vector<AudioSource::Sounding> AudioSource::SoundingNow() const {
    const double now = Now();
    const float mix = MixVolume();
    std::vector<Sounding> out;
    if (playing_ && now >= main_.start && (loop || now < main_.start + main_.clip->Length()))
        out.push_back({main_.clip->Name(), volume * mix});
    for (const Voice& v : oneShots_)
        if (now < v.start + v.clip->Length()) out.push_back({v.clip->Name(), volume * v.volumeScale * mix});
    return out;
}

void AudioSource::Update() {
    const double now = Now();
    if (playing_) {
        const double length = main_.clip->Length();
        // Catches a delayed start that has come due, and tries again for a main clip that found no
        // free channel.
        if (now >= main_.start && main_.channel < 0 && now < main_.start + length) StartVoice(main_);
        if (loop) {
            // Keep the start at the current pass, so that turning loop off ends this pass.
            while (now - main_.start >= length) main_.start += length;
        } else if (now >= main_.start + length) {
            Halt(main_);
            playing_ = false;
        }
        // Set on each update so that changes to the volume or the mix reach the main clip while it
        // plays.
        if (main_.channel >= 0) Mix_Volume(main_.channel, ChannelVolume(volume * MixVolume()));
    }
    std::erase_if(oneShots_, [&](Voice& v) {
        if (now < v.start + v.clip->Length()) return false;
        Halt(v);
        return true;
    });
}

}  // namespace engine
