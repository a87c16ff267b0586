// StyleStream: the main style file, the save records as one MS-NRBF stream. It
// writes exactly what the game's original serializer wrote for the same records
// (lists grown one element at a time, so capacity 4, 8, 16... and _version = count;
// empty lists of one element class share one empty array; equal strings are
// written once and referenced after), and reads anything that serializer writes
// for these classes. Reading checks class names, member names and types, and
// fails with nrbf::Error on anything else, a root of the other layout included.
#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "game/persistence/SaveRecords.h"

namespace game::persistence {

class StyleStream {
public:
    using AnyStyle = std::variant<SaveData_HairStyle_Rev, SaveData_HairStyle>;

    static std::vector<std::uint8_t> Write(const SaveData_HairStyle_Rev& style);
    static std::vector<std::uint8_t> Write(const SaveData_HairStyle& style);

    // Throw nrbf::Error.
    static SaveData_HairStyle_Rev ReadRev(std::span<const std::uint8_t> bytes);
    static SaveData_HairStyle ReadOld(std::span<const std::uint8_t> bytes);
    // Either layout, after the root's class.
    static AnyStyle Read(std::span<const std::uint8_t> bytes);
};

}  // namespace game::persistence
