// WavHeader: what a plain PCM WAV file says of its samples, read from its chunks
// without decoding them, so a sound knows its length before it is first played.
// Only files the mixer's loader reads the same way are understood (8 or 16 bits,
// mono or stereo, the format chunk before the data); anything else has no header
// here and must be decoded to be known.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct WavHeader {
    int channels = 0;
    int rate = 0;  // frames a second
    int bits = 0;
    // Whole frames in the file: a data chunk cut short by the end of the file
    // holds what is there, as the loader decodes it.
    std::uint64_t frames = 0;

    // `bytes` may be only the start of a file of `fileSize` bytes (0: they are
    // the whole file), as long as it holds the format chunk and the data chunk's head.
    static std::optional<WavHeader> Read(std::span<const std::uint8_t> bytes, std::uint64_t fileSize = 0);
};

}  // namespace engine
