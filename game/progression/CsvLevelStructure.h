// CsvLevelStructure: the level table, one line a level: the 0-based level number
// and the total experience at which that level ends ("3,120"). Lines split at
// line feed, cells at comma; a header, an empty line or further cells are
// ignored. ReadCSV looks a level up as the progression does, by its decimal text:
// the last matching line wins and without a match XpNeeded keeps its value.
// UsableLevels says how far the table can be played: the levels from 0 upwards
// whose thresholds are numbers and rise, so a short, gappy or damaged table never
// makes the bar divide by nothing or the level climb every frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace game {

class CsvLevelStructure {
public:
    static constexpr const char* kResource = "HairSalon tier list - LevelStructure";

    // Cell 0 of the line last read, and the threshold of the last match.
    std::string Level;
    std::int32_t XpNeeded = 0;

    // The table from its text; a line whose threshold is not a whole number is
    // logged and left out.
    static CsvLevelStructure Parse(std::string_view text);
    // The table of the resource; an empty table (logged) when it cannot be read.
    static CsvLevelStructure Load(const engine::Resources& resources);

    // Sets XpNeeded from the line whose first cell is `currentLevel`; false when none is.
    bool ReadCSV(std::string_view currentLevel);
    // The count of levels 0, 1, 2 ... each with a threshold above the one before.
    std::int32_t UsableLevels() const { return usableLevels_; }

private:
    std::multimap<std::string, std::int32_t, std::less<>> thresholds_;
    std::string lastLevel_;
    std::int32_t usableLevels_ = 0;
};

}  // namespace game
