/*
 * Builds the price table once from text and then answers lookups by exact name. Load turns an
 * unreadable resource into an empty table, so later ReadCSV calls return nullopt instead of
 * failing. Parse skips lines it cannot use and goes on with the rest.
 */
#include "game/progression/CsvItemsObject.h"

#include "engine/Log.h"
#include "game/services/ConfigValues.h"

namespace game {

namespace {
constexpr std::size_t kCells = 7;
}  // namespace

CsvItemsObject CsvItemsObject::Parse(std::string_view text) {
    CsvItemsObject table;
    const auto lines = ConfigValues::Split(text, '\n');
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto cells = ConfigValues::Split(lines[n], ',');
        // Short lines, an empty one included, are skipped without a warning.
        if (cells.size() < kCells) continue;
        const auto level = ConfigValues::ParseInt32(cells[1]);
        const auto price = ConfigValues::ParseInt32(cells[6]);
        if (!level || !price) {
            // The first line is the table's header.
            if (n > 0)
                engine::Log::Warning("Progression: line {} of the items table ('{}') has no whole level or price",
                                     n + 1, cells[0]);
            continue;
        }
        // A repeated name gets its existing entry back, so the later line overwrites it field by
        // field. That is why a flag cell that is neither "1" nor "0" leaves the earlier line's
        // flag standing, or false for a new name.
        Item& item = table.items_[std::string(cells[0])];
        item.ItemFilename = std::string(cells[0]);
        item.UnlockOnthisLevel = *level;
        item.ItemType = std::string(cells[2]);
        if (cells[4] == "1") item.UnlockedByDefault = true;
        if (cells[4] == "0") item.UnlockedByDefault = false;
        item.ItemPrice = *price;
    }
    return table;
}

CsvItemsObject CsvItemsObject::Load(const engine::Resources& resources) {
    const auto text = resources.LoadText(kResource);
    if (!text) {
        engine::Log::Warning("Progression: the items table '{}' cannot be read; nothing is for sale", kResource);
        return {};
    }
    return Parse(*text);
}

std::optional<CsvItemsObject::Item> CsvItemsObject::ReadCSV(std::string_view itemName) const {
    auto it = items_.find(itemName);
    if (it == items_.end()) {
        engine::Log::Warning("Progression: '{}' is not in the items table; it is not for sale", itemName);
        return std::nullopt;
    }
    engine::Log::Info("CSV itemname: {}", itemName);
    return it->second;
}

}  // namespace game
