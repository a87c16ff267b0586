// Fuzzes the raw style file reader: any bytes read as whole strand slots plus a
// rest, and those slots packed again, followed by the rest, give the bytes back.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/persistence/RawHairFile.h"

using game::persistence::RawHairFile;
using game::persistence::SaveData_RawHairData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    SaveData_RawHairData raw = RawHairFile::Unpack(bytes);
    std::span<const std::uint8_t> rest = RawHairFile::Rest(bytes);
    const std::size_t slots = size / SaveData_RawHairData::kFileBytesPerSlot;
    if (raw.positions.size() != slots * SaveData_RawHairData::kFloatsPerSlot ||
        raw.colors.size() != slots * SaveData_RawHairData::kBytesPerSlot ||
        rest.size() != size % SaveData_RawHairData::kFileBytesPerSlot)
        std::abort();
    auto packed = RawHairFile::Pack(raw);
    packed.insert(packed.end(), rest.begin(), rest.end());
    if (!std::equal(packed.begin(), packed.end(), bytes.begin(), bytes.end())) std::abort();
    return 0;
}
