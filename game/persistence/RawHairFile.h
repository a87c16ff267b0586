// RawHairFile: the raw style file, the per-strand control points and colours as
// two packed arrays with no header: all positions (float32, little-endian), then
// all colour bytes. A file of L bytes holds L / 170 strand slots; the rest of a
// last partial slot is ignored. Also the colour byte rule the gatherer uses.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/persistence/SaveRecords.h"

namespace game::persistence {

class RawHairFile {
public:
    // The arrays as they stand, positions first; no check that they agree in size.
    static std::vector<std::uint8_t> Pack(const SaveData_RawHairData& raw);
    static SaveData_RawHairData Unpack(std::span<const std::uint8_t> bytes);
    // The bytes after the last whole slot, which Unpack leaves out.
    static std::span<const std::uint8_t> Rest(std::span<const std::uint8_t> bytes);

    // round(clamp(c, 0, 1) * 255), halves to even.
    static std::uint8_t ColorByte(float channel);
};

}  // namespace game::persistence
