/*
 * Collects the thresholds in a multimap keyed by the level's text, then walks 0, 1, 2 upwards to
 * count the unbroken rising run. ReadCSV answers from the same map, so it can also match a level
 * beyond that run. Callers take the result from XpNeeded after ReadCSV has returned true.
 */
#include "game/progression/CsvLevelStructure.h"

#include "engine/Log.h"
#include "game/services/ConfigValues.h"

namespace game {

CsvLevelStructure CsvLevelStructure::Parse(std::string_view text) {
    CsvLevelStructure table;
    for (std::string_view line : ConfigValues::Split(text, '\n')) {
        const auto cells = ConfigValues::Split(line, ',');
        // Recorded before the line is checked, so a header or a trailing empty line counts here
        // too. Split must give at least one cell for this to hold.
        table.lastLevel_ = std::string(cells[0]);
        if (cells.size() < 2) continue;
        const auto level = ConfigValues::ParseInt32(cells[0]);
        if (!level) continue;  // a header or a note
        const auto xp = ConfigValues::ParseInt32(cells[1]);
        if (!xp) {
            engine::Log::Warning("Progression: level {} of the level table has no whole number of experience: '{}'",
                                 cells[0], cells[1]);
            continue;
        }
        table.thresholds_.emplace(std::string(cells[0]), *xp);
    }

    // Levels are looked up by their text, so "3" counts and " 3" does not.
    std::int32_t previous = 0;
    for (std::int32_t level = 0;; ++level) {
        auto [first, last] = table.thresholds_.equal_range(std::to_string(level));
        if (first == last) break;
        // Equal keys keep their insertion order in a multimap, so the element before the end of
        // the range is the line that came last in the text.
        const std::int32_t xp = std::prev(last)->second;
        // Thresholds 120, 300, 250 give two usable levels: level 2 ends at 250, not above 300, and
        // nothing after it is counted.
        if (xp <= previous && level > 0) {
            engine::Log::Warning("Progression: level {} of the level table ends at {} XP, not above level {}'s {}",
                                 level, xp, level - 1, previous);
            break;
        }
        if (xp <= 0) {
            engine::Log::Warning("Progression: level 0 of the level table ends at {} XP; it must end above 0", xp);
            break;
        }
        previous = xp;
        table.usableLevels_ = level + 1;
    }
    return table;
}

CsvLevelStructure CsvLevelStructure::Load(const engine::Resources& resources) {
    const auto text = resources.LoadText(kResource);
    if (!text) {
        engine::Log::Warning("Progression: the level table '{}' cannot be read; the level stays where it is",
                             kResource);
        return {};
    }
    CsvLevelStructure table = Parse(*text);
    if (table.UsableLevels() == 0)
        engine::Log::Warning("Progression: the level table '{}' has no usable level; the level stays where it is",
                             kResource);
    return table;
}

bool CsvLevelStructure::ReadCSV(std::string_view currentLevel) {
    // Set whether or not the lookup succeeds, and independent of the level asked for.
    Level = lastLevel_;
    auto [first, last] = thresholds_.equal_range(currentLevel);
    if (first == last) return false;
    XpNeeded = std::prev(last)->second;
    return true;
}

}  // namespace game
