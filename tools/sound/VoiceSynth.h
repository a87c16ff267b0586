// VoiceSynth: the customers' little voice clips, made from nothing but sine
// harmonics of a pitch contour shaped by three formant resonators (a vowel),
// with a breath of filtered noise for "h" onsets and a closed, nasal hum for
// "mm". Deterministic: the same clip is the same samples on every build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

constexpr int kSampleRate = 22050;

struct Vowel {
    float f1, f2, f3;
};

struct Syllable {
    float seconds;
    Vowel from, to;                        // the vowel glides from one to the other
    float pitchStart, pitchMid, pitchEnd;  // times the voice's base pitch
    float loudness = 1;
    float breath = 0;  // seconds of "h" before the voice starts
    bool hum = false;  // lips closed: "mm"
    float pauseAfter = 0;
};

struct Voice {
    float pitch;         // Hz
    float formantScale;  // smaller heads, higher formants
    float vibrato;       // depth, fraction of the pitch
};

Voice FemaleVoice();
Voice MaleVoice();

std::vector<std::int16_t> Speak(const Voice& voice, const std::vector<Syllable>& syllables, std::uint32_t seed);

// One clip of a voice set: its index in the customer's sounds and what it says.
struct Clip {
    int index;
    std::string says;
    std::vector<Syllable> syllables;
};

// The clips at the indices the reactions play: female 0-1, 3-6, 11-18, 21-22, 24; male 1-5.
std::vector<Clip> FemaleClips();
std::vector<Clip> MaleClips();

// A 16-bit mono PCM WAV file.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate = kSampleRate);

}  // namespace sound
