// CsvItemsObject: the items table, which says what an entry of the menus costs.
// One line an item, cells split at comma: 0 the lookup name (an accessory
// template, a customer's selection object, a photo background's sprite), 1 the
// 0-based level, 2 the item type ("Character" for a customer), 4 unlocked by
// default ("1" sets it, "0" clears it, anything else keeps it), 6 the price in
// coins (0 or less: not for sale); cells 3 and 5 are not read. A line needs all
// seven cells; the last line of a name wins. A name the table does not have is
// not for sale (it never borrows another entry's price).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace game {

class CsvItemsObject {
public:
    static constexpr const char* kResource = "HairSalon tier list - Items";

    struct Item {
        std::string ItemFilename;
        std::int32_t UnlockOnthisLevel = 0;
        std::string ItemType;
        std::int32_t ItemPrice = 0;
        bool UnlockedByDefault = false;
    };

    // A line whose level or price is not a whole number is logged and left out.
    static CsvItemsObject Parse(std::string_view text);
    // The table of the resource; an empty one (logged) when it cannot be read.
    static CsvItemsObject Load(const engine::Resources& resources);

    // The item's line; nullopt (logged) when the table has none.
    std::optional<Item> ReadCSV(std::string_view itemName) const;

private:
    std::map<std::string, Item, std::less<>> items_;
};

}  // namespace game
