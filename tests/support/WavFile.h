// WAV files in tests: a small tone of a known length for tests that
// need a clip, and a reader that checks what the build's sound makers wrote.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// A quiet square tone, so it is audible if it is ever played; PCM of 8 or 16
// bits, the same tone on every channel.
std::vector<std::uint8_t> ToneWav(float seconds, int rate = 22050, int channels = 1, int bits = 16);

struct Wav {
    int format = 0, channels = 0, sampleRate = 0, bits = 0;  // format 1 is PCM
    std::vector<std::int16_t> samples;
};
// Walks the chunks of a RIFF/WAVE file; false when it is not one.
bool ParseWav(const std::vector<std::uint8_t>& bytes, Wav& wav);

}  // namespace testsupport
