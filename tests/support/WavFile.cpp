#include "support/WavFile.h"

#include <cstring>

namespace testsupport {

std::vector<std::uint8_t> ToneWav(float seconds, int rate) {
    const std::uint32_t samples = std::uint32_t(seconds * float(rate)), data = samples * 2;
    std::vector<std::uint8_t> out(44 + data);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    put32(4, 36 + data);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);        // format chunk size
    put16(20, 1);         // PCM
    put16(22, 1);         // mono
    put32(24, std::uint32_t(rate));
    put32(28, std::uint32_t(rate) * 2);
    put16(32, 2);         // bytes a frame
    put16(34, 16);        // bits a sample
    std::memcpy(&out[36], "data", 4);
    put32(40, data);
    for (std::uint32_t i = 0; i < samples; ++i) put16(44 + i * 2, std::uint16_t((i / 20) % 2 ? 800 : -800));
    return out;
}

}  // namespace testsupport
