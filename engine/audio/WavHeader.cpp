/*
 * Walks the RIFF chunks from byte 12, checks the format chunk and returns at the data chunk with
 * the frame count. Anything it does not accept gives nullopt.
 */
#include "engine/audio/WavHeader.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Little-endian; the caller makes sure that four bytes are there.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
int U16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
bool Is(std::span<const std::uint8_t> b, std::size_t at, const char* fourcc) {
    return std::memcmp(b.data() + at, fourcc, 4) == 0;
}

}  // namespace

std::optional<WavHeader> WavHeader::Read(std::span<const std::uint8_t> b, std::uint64_t fileSize) {
    const std::uint64_t end = std::max<std::uint64_t>(fileSize, b.size());
    if (b.size() < 12 || !Is(b, 0, "RIFF") || !Is(b, 8, "WAVE")) return std::nullopt;
    std::optional<WavHeader> format;
    // The RIFF size is not trusted: the chunks are walked to the end of the file.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint64_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        if (Is(b, at, "fmt ")) {
            if (format || size < 16 || body + 16 > b.size()) return std::nullopt;
            WavHeader h{U16(b, body + 2), int(U32(b, body + 4)), U16(b, body + 14), 0};
            const bool pcm = U16(b, body) == 1 && (h.bits == 8 || h.bits == 16) && (h.channels == 1 || h.channels == 2);
            // The frame size stored in the file must match the one computed, 4 bytes for 16-bit
            // stereo.
            if (!pcm || h.rate <= 0 || U16(b, body + 12) != h.channels * h.bits / 8) return std::nullopt;
            format = h;
        } else if (Is(b, at, "data")) {
            if (!format) return std::nullopt;
            // `body` is at most `end`, so this cannot wrap. A chunk claiming 1000 bytes with 600
            // left gives 150 frames of 4 bytes.
            const std::uint64_t present = std::min<std::uint64_t>(size, end - body);
            format->frames = present / std::uint64_t(format->channels * format->bits / 8);
            return format;
        }
        // Chunks are padded to an even size: one of 5 bytes takes up 6.
        at = body + std::size_t(size + (size & 1));
    }
    return std::nullopt;
}

}  // namespace engine
