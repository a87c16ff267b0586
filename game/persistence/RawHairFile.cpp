/*
 * Converts the two raw hair arrays to one flat byte buffer and back, and turns colour channels
 * into bytes. Pack and Unpack share one layout, floats first, so the colours begin at
 * positions.size() * 4 in both. Pack takes the array sizes as given, while Unpack derives them
 * from the number of whole slots in the buffer. The float helpers keep the bytes little-endian on
 * either kind of host.
 */
#include "game/persistence/RawHairFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace game::persistence {

namespace {

using Raw = SaveData_RawHairData;

// An empty vector may hand over a null pointer, which memcpy must not be given even for zero
// bytes. LoadFloats needs no such check because Unpack returns before it when there are no slots.
void StoreFloats(const float* from, std::size_t count, std::uint8_t* to) {
    if (count == 0) return;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, from, count * 4);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            auto bits = std::bit_cast<std::uint32_t>(from[i]);
            for (int b = 0; b < 4; ++b) to[i * 4 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
        }
    }
}

void LoadFloats(const std::uint8_t* from, std::size_t count, float* to) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, from, count * 4);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t bits = 0;
            for (int b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>(from[i * 4 + b]) << (8 * b);
            to[i] = std::bit_cast<float>(bits);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> RawHairFile::Pack(const Raw& raw) {
    std::vector<std::uint8_t> bytes(raw.positions.size() * 4 + raw.colors.size());
    StoreFloats(raw.positions.data(), raw.positions.size(), bytes.data());
    if (!raw.colors.empty()) std::memcpy(bytes.data() + raw.positions.size() * 4, raw.colors.data(), raw.colors.size());
    return bytes;
}

Raw RawHairFile::Unpack(std::span<const std::uint8_t> bytes) {
    // For 345 bytes this gives 2 slots: 40 floats in bytes 0 to 159, 180 colour bytes from 160 to
    // 339, and 5 bytes that only Rest returns.
    std::size_t slots = bytes.size() / Raw::kFileBytesPerSlot;
    Raw raw;
    raw.positions.resize(slots * Raw::kFloatsPerSlot);
    raw.colors.resize(slots * Raw::kBytesPerSlot);
    if (slots == 0) return raw;
    LoadFloats(bytes.data(), raw.positions.size(), raw.positions.data());
    std::memcpy(raw.colors.data(), bytes.data() + raw.positions.size() * 4, raw.colors.size());
    return raw;
}

std::span<const std::uint8_t> RawHairFile::Rest(std::span<const std::uint8_t> bytes) {
    return bytes.last(bytes.size() % Raw::kFileBytesPerSlot);
}

std::uint8_t RawHairFile::ColorByte(float channel) {
    // std::clamp lets NaN through, and converting NaN to an integer is undefined, so NaN becomes 0
    // first. A channel of 0.5 gives 127.5, which rounds to 128.
    float c = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::nearbyint(c * 255.0f));
}

}  // namespace game::persistence
