// Style samples for the persistence tests: the reference serializer's files under
// tests/fixtures/styles and styles made up in code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "game/persistence/SaveRecords.h"
#include "support/ReadFile.h"

namespace samples {

// Supplies the persistence tests with styles, either read from fixture files or computed from
// small numbers. Nothing is random: equal arguments give equal records, so a test can build the
// expected value again after a save and a load. Style fills its lists through Strand and
// Accessory, and Raw makes the arrays that belong in the raw file beside it.
inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(SALON_TEST_FIXTURES) / "styles" / name;
}

inline std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
    auto bytes = testsupport::ReadBytes(Fixture(name));
    // A file that cannot be read comes back empty, so callers have to check for that before they
    // loop over the bytes.
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

inline game::persistence::SaveObject_Rev Strand(int row, int column, float seed = 0.0f) {
    game::persistence::SaveObject_Rev s;
    s.color = (row + column) % 10;
    s.style = column % 6;
    // The seed shifts positions, angle and width, so strands at the same row and column of
    // different lists still differ.
    s.posx = 0.1f * static_cast<float>(column) + seed;
    s.posy = -0.37f * static_cast<float>(row) + seed;
    s.angz = 3.5f * static_cast<float>(column) - seed;
    s.width = 0.8f + seed;
    s.length = 4.25f;
    s.phase = 0.5f;
    s.isCut = column % 2 == 1;
    s.row = row;
    s.column = column;
    s.cpcount = 10;
    return s;
}

inline game::persistence::SaveAccessoryObject Accessory(const std::string& id, int slot) {
    game::persistence::SaveAccessoryObject a;
    a.accessoryID = id;
    a.accessoryOriginalSlotIndex = 3;
    a.slotIndex = slot;
    a.posx = 0.25f;
    a.angz = 12.5f;
    a.sortingOrder = 400 + slot;
    return a;
}

// `counts` strands on the main, lower, back and moustache roots; clothing tells styles apart.
inline game::persistence::SaveData_HairStyle_Rev Style(std::vector<int> counts, int clothing = 4) {
    game::persistence::SaveData_HairStyle_Rev style;
    std::vector<game::persistence::SaveObject_Rev>* lists[] = {&style.objects, &style.objectsLow, &style.objectsBack,
                                                               &style.objectsMustache};
    // `counts` must have four entries in the order of `lists`. Rows hold 21 strands, so i = 22
    // becomes row 1, column 1.
    for (std::size_t l = 0; l < 4; ++l)
        for (int i = 0; i < counts[l]; ++i) lists[l]->push_back(Strand(i / 21, i % 21, 0.01f * static_cast<float>(l)));
    style.characterIndex = 3;
    style.clothingIndex = clothing;
    style.accessories.push_back(Accessory("hat_07", 5));
    return style;
}

inline game::persistence::SaveData_RawHairData Raw(int slots) {
    game::persistence::SaveData_RawHairData raw;
    // One strand takes 20 floats and 90 colour bytes, that is 80 + 90 = 170 bytes in the packed
    // file.
    for (int i = 0; i < slots * 20; ++i) raw.positions.push_back(0.125f * static_cast<float>(i % 97) - 3.0f);
    // 37 and 256 have no common factor, so all 256 byte values occur before the pattern repeats.
    for (int i = 0; i < slots * 90; ++i) raw.colors.push_back(static_cast<std::uint8_t>((i * 37) % 256));
    return raw;
}

}  // namespace samples
