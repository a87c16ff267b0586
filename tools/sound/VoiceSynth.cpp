/*
 * Turns lists of syllables into 16-bit samples and wraps samples as a WAV file. The clip tables
 * supply syllables in units relative to a base pitch; Speak combines them with a Voice, runs noise
 * and summed sines through resonators, and scales the finished clip to a fixed peak. EncodeWav
 * then takes those samples unchanged. The oscillator phases, filter memories and noise state live
 * for one Speak call and carry over between its syllables, so syllable order affects the samples.
 */
#include "tools/sound/VoiceSynth.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

constexpr float kPi = 3.14159265358979f;

// Centre frequencies in Hz before formantScale. The highest, 3000, becomes 3510 at a scale of
// 1.17, still under the 4500 Hz where the voiced source stops, so harmonics remain to excite it.
constexpr Vowel kEe{300, 2300, 3000}, kEh{550, 1800, 2600}, kAh{750, 1200, 2600}, kAw{620, 950, 2500},
    kOh{480, 850, 2500}, kOo{330, 800, 2300}, kAe{700, 1700, 2600}, kUh{600, 1150, 2500}, kMm{280, 1100, 2400};

// A two-pole resonator whose centre and bandwidth may change every sample.
struct Resonator {
    float y1 = 0, y2 = 0;
    float Step(float x, float freq, float bandwidth) {
        float r = std::exp(-kPi * bandwidth / kSampleRate);
        float c = 2 * r * std::cos(2 * kPi * freq / kSampleRate);
        // Cancels the filter's response at freq, making the gain there exactly 1 for a steady
        // tone. Without it, narrow bandwidths would come out far louder than wide ones and the mix
        // weights in Speak would lose their meaning.
        float gain = (1 - r) * std::sqrt(1 - 2 * r * std::cos(4 * kPi * freq / kSampleRate) + r * r);
        float y = gain * x + c * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct Noise {
    std::uint32_t state;
    float Next() {
        // Unsigned wraparound is part of the generator. The top 24 bits fit a float exactly, so
        // the result lies in [-1, 1).
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24) * 2 - 1;
    }
};

// Maps 0..1 onto 0..1 with zero slope at both ends; callers must keep t in that range.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

// The vibrato of 0.025 swings a 300 Hz pitch by 7.5 Hz either way.
Voice FemaleVoice() { return {300, 1.17f, 0.025f}; }
Voice MaleVoice() { return {145, 1.0f, 0.02f}; }

std::vector<std::int16_t> Speak(const Voice& voice, const std::vector<Syllable>& syllables, std::uint32_t seed) {
    std::vector<float> out;
    Noise noise{seed * 2654435761u + 1};
    std::vector<double> phases(64, 0.0);
    Resonator r1, r2, r3, hum;
    float time = 0;
    for (const Syllable& s : syllables) {
        int breathSamples = int(s.breath * kSampleRate), voiced = int(s.seconds * kSampleRate);
        for (int i = 0; i < breathSamples; ++i) {
            float t = float(i) / float(std::max(1, breathSamples));
            float x = noise.Next() * 0.35f * std::sin(kPi * t);
            float fs = voice.formantScale;
            out.push_back(r2.Step(x, s.from.f2 * fs, 300) * 0.8f + r3.Step(x, s.from.f3 * fs, 400) * 0.6f);
        }
        for (int i = 0; i < voiced; ++i, time += 1.0f / kSampleRate) {
            // Dividing by voiced - 1 makes the last sample reach t = 1; the max covers a
            // one-sample syllable.
            float t = float(i) / float(std::max(1, voiced - 1));
            float shape = t < 0.5f ? Smooth(t * 2) : Smooth((t - 0.5f) * 2);
            // Both halves meet at pitchMid with a flat slope, so the contour has no kink. For
            // "aww" at 300 Hz it runs 345, 300, 216 before vibrato.
            float pitch = voice.pitch * (t < 0.5f ? s.pitchStart + (s.pitchMid - s.pitchStart) * shape
                                                  : s.pitchMid + (s.pitchEnd - s.pitchMid) * shape);
            pitch *= 1 + voice.vibrato * std::sin(2 * kPi * 5.5f * time);
            // The glottal source: harmonics falling off like a soft sawtooth, below 4.5 kHz.
            float source = 0;
            // Pitch must stay above zero. At 145 Hz this gives 31 harmonics, at 300 Hz 15; the
            // limit of 64 takes over below about 70 Hz.
            int harmonics = std::min(int(phases.size()), int(4500 / pitch));
            for (int k = 1; k <= harmonics; ++k) {
                // Phase is accumulated, not computed from time, so a changing pitch bends the wave
                // without jumps.
                phases[std::size_t(k - 1)] += 2 * kPi * double(k) * pitch / kSampleRate;
                source += float(std::sin(phases[std::size_t(k - 1)])) / std::pow(float(k), 1.1f);
            }
            source += noise.Next() * 0.04f;
            float v = Smooth(t);
            float fs = voice.formantScale;
            float f1 = (s.from.f1 + (s.to.f1 - s.from.f1) * v) * fs, f2 = (s.from.f2 + (s.to.f2 - s.from.f2) * v) * fs,
                  f3 = (s.from.f3 + (s.to.f3 - s.from.f3) * v) * fs;
            float y;
            if (s.hum) {
                // Two resonators in series at the same low centre cut the upper harmonics steeply,
                // leaving a trace of f2 for colour.
                y = hum.Step(r1.Step(source, 260 * fs, 90), 260 * fs, 200) * 2.2f + r2.Step(source, f2, 150) * 0.05f;
            } else {
                y = r1.Step(source, f1, 90) + r2.Step(source, f2, 120) * 0.55f + r3.Step(source, f3, 180) * 0.3f;
            }
            // Soft attack and release so no syllable clicks.
            float attack = std::min(1.0f, float(i) / (0.025f * kSampleRate));
            // The ramps last about 551 and 1323 samples, so a 0.09 s syllable of 1984 samples
            // holds full level for only about 110.
            float release = std::min(1.0f, float(voiced - i) / (0.06f * kSampleRate));
            out.push_back(y * s.loudness * Smooth(attack) * Smooth(release));
        }
        // pauseAfter must not be negative; zero adds nothing.
        out.insert(out.end(), std::size_t(s.pauseAfter * kSampleRate), 0.0f);
    }
    // The floor avoids dividing by zero for silent clips. The loudest sample lands at 26214, so
    // loudness matters only relative to the rest of the clip.
    float peak = 1e-6f;
    for (float x : out) peak = std::max(peak, std::fabs(x));
    std::vector<std::int16_t> pcm;
    pcm.reserve(out.size());
    for (float x : out) pcm.push_back(std::int16_t(std::lround(x / peak * 0.8f * 32767)));
    return pcm;
}

// Initialisers are positional, so reordering Syllable's fields changes these sounds; omitted
// trailing values take the struct's defaults.
std::vector<Clip> FemaleClips() {
    return {
        {0, "aww", {{0.6f, kAw, kUh, 1.15f, 1.0f, 0.72f, 1, 0.03f}}},
        {1, "oh no", {{0.28f, kOh, kOo, 1.1f, 1.05f, 0.95f, 1, 0, false, 0.04f}, {0.45f, kOh, kOo, 1.0f, 0.9f, 0.7f}}},
        {3,
         "hm-hm!",
         {{0.16f, kMm, kMm, 1.0f, 1.2f, 1.25f, 1, 0, true, 0.05f}, {0.22f, kMm, kMm, 1.25f, 1.45f, 1.3f, 1, 0, true}}},
        {4, "mmm!", {{0.45f, kMm, kMm, 1.0f, 1.35f, 1.1f, 1, 0, true}}},
        {5, "hee!", {{0.32f, kEh, kEe, 1.05f, 1.4f, 1.5f, 1, 0.05f}}},
        {6, "yay-ee", {{0.22f, kAe, kEh, 1.1f, 1.4f, 1.3f, 1, 0, false, 0.02f}, {0.25f, kEe, kEe, 1.35f, 1.5f, 1.2f}}},
        {11, "ooh!", {{0.45f, kOo, kOo, 0.95f, 1.35f, 1.45f}}},
        {12, "oh!", {{0.25f, kOh, kOh, 1.1f, 1.5f, 1.3f}}},
        {13, "wow", {{0.5f, kOo, kAw, 1.0f, 1.45f, 1.05f}}},
        {14, "whoa", {{0.5f, kOo, kAh, 1.3f, 1.2f, 0.9f, 1, 0.04f}}},
        {15, "huh?", {{0.3f, kUh, kUh, 0.95f, 1.15f, 1.5f, 1, 0.06f}}},
        {16,
         "ooh-ooh",
         {{0.2f, kOo, kOo, 1.2f, 1.35f, 1.3f, 1, 0, false, 0.05f}, {0.3f, kOo, kOo, 1.35f, 1.55f, 1.4f}}},
        {17, "eek!", {{0.25f, kEe, kEe, 1.5f, 1.8f, 1.7f}}},
        {18, "ah!", {{0.3f, kAh, kAh, 1.2f, 1.55f, 1.35f}}},
        {21, "yay!", {{0.45f, kAe, kEe, 1.1f, 1.55f, 1.2f, 1, 0.03f}}},
        {22, "cheese", {{0.55f, kEe, kEe, 1.15f, 1.35f, 1.5f, 1, 0.06f}}},
        {24,
         "hee-hee-ha-ha",
         {{0.09f, kEe, kEh, 1.5f, 1.55f, 1.45f, 1, 0.04f, false, 0.05f},
          {0.09f, kEe, kEh, 1.45f, 1.5f, 1.4f, 1, 0.04f, false, 0.05f},
          {0.1f, kEh, kAh, 1.35f, 1.4f, 1.3f, 1, 0.04f, false, 0.05f},
          {0.1f, kAh, kAh, 1.25f, 1.3f, 1.2f, 1, 0.04f, false, 0.05f},
          {0.16f, kAh, kAh, 1.2f, 1.25f, 1.0f, 0.9f, 0.04f}}},
    };
}

// Indices belong to this set alone: 3 is "yeah!" here but "hm-hm!" in the female set.
std::vector<Clip> MaleClips() {
    return {
        {1, "aww", {{0.6f, kAw, kUh, 1.15f, 1.0f, 0.72f, 1, 0.03f}}},
        {2, "whoa!", {{0.5f, kOo, kAh, 1.2f, 1.45f, 1.0f, 1, 0.04f}}},
        {3, "yeah!", {{0.42f, kEe, kAe, 1.05f, 1.4f, 1.1f}}},
        {4,
         "ha-ha-ha",
         {{0.11f, kAh, kAh, 1.4f, 1.45f, 1.35f, 1, 0.05f, false, 0.06f},
          {0.11f, kAh, kAh, 1.3f, 1.35f, 1.25f, 1, 0.05f, false, 0.06f},
          {0.11f, kAh, kAh, 1.2f, 1.25f, 1.15f, 1, 0.05f, false, 0.06f},
          {0.18f, kAh, kUh, 1.1f, 1.12f, 0.9f, 0.9f, 0.05f}}},
        {5,
         "hm-hm!",
         {{0.16f, kMm, kMm, 1.0f, 1.2f, 1.25f, 1, 0, true, 0.05f}, {0.22f, kMm, kMm, 1.25f, 1.45f, 1.3f, 1, 0, true}}},
    };
}

// Bytes are written low first whatever the host's byte order. Empty input yields just the 44-byte
// header.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
    };
    std::uint32_t data = std::uint32_t(samples.size() * 2);
    tag("RIFF");
    // Counts what follows this field: 36 header bytes plus the data. One second at 22050 Hz gives
    // 44100 + 36 = 44136.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(std::uint32_t(sampleRate));
    u32(std::uint32_t(sampleRate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (std::int16_t s : samples) u16(std::uint16_t(s));
    return out;
}

}  // namespace sound
