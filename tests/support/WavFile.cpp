/*
 * Builds a square-wave WAV in memory and reads WAV bytes back into format fields and samples.
 * ToneWav writes a fixed 44-byte header followed by the samples, while ParseWav steps from chunk
 * to chunk and skips the kinds it does not use. Neither keeps state between calls.
 */
#include "support/WavFile.h"

#include <cstring>

namespace testsupport {

std::vector<std::uint8_t> ToneWav(float seconds, int rate, int channels, int bits) {
    const std::uint32_t frames = std::uint32_t(seconds * float(rate));
    const std::uint32_t sampleBytes = std::uint32_t(bits / 8), frameBytes = sampleBytes * std::uint32_t(channels);
    const std::uint32_t data = frames * frameBytes;
    std::vector<std::uint8_t> out(44 + data);
    // Copies the machine's own byte order, which is the order WAV needs on a little-endian
    // machine.
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    put32(4, 36 + data);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);  // format chunk size
    put16(20, 1);   // PCM
    put16(22, std::uint16_t(channels));
    put32(24, std::uint32_t(rate));
    put32(28, std::uint32_t(rate) * frameBytes);
    put16(32, std::uint16_t(frameBytes));
    put16(34, std::uint16_t(bits));
    std::memcpy(&out[36], "data", 4);
    put32(40, data);
    for (std::uint32_t i = 0; i < frames * std::uint32_t(channels); ++i) {
        // The level flips every 20 frames, so a cycle takes 40 frames, about 551 Hz at a rate of
        // 22050. Dividing by the channel count first gives all samples of one frame the same
        // level.
        const bool high = (i / std::uint32_t(channels) / 20) % 2 != 0;
        const std::size_t at = 44 + i * sampleBytes;
        if (bits == 8)
            out[at] = high ? 131 : 125;  // unsigned, around 128
        else
            put16(at, std::uint16_t(high ? 800 : -800));
    }
    return out;
}

namespace {
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
}  // namespace

bool ParseWav(const std::vector<std::uint8_t>& b, Wav& wav) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    if (U32(b, 4) + 8 != b.size()) return false;
    bool format = false, data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = U32(b, at + 4);
        // Checked before the contents are read, so a chunk size that runs past the end fails
        // instead of reading outside the buffer.
        if (at + 8 + size > b.size()) return false;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            wav.format = b[at + 8] | b[at + 9] << 8;
            wav.channels = b[at + 10] | b[at + 11] << 8;
            wav.sampleRate = int(U32(b, at + 12));
            wav.bits = b[at + 22] | b[at + 23] << 8;
            format = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // Samples are read as 16-bit little-endian pairs and appended to those wav already
            // holds.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(std::int16_t(b[at + 8 + i] | b[at + 9 + i] << 8));
            data = true;
        }
        // Chunks start at even offsets: a size of 5 is followed by a padding byte, so the step is
        // 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return format && data;
}

}  // namespace testsupport
