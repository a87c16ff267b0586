// ProgressionLock: the lock of a menu entry sold for coins, beside its IAPMenu.
// On its first frame it reads the entry's line of the items table; from then on
// it settles the entry every frame from the bought flag (restored by the
// progression when it starts): a priced entry not yet bought is put up for sale
// and shows its lock badge, a bought one hides both badges and becomes usable.
// An entry without a price is left usable.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Scene.h"

namespace game {

class ProgressionLock : public engine::Component {
public:
    static constexpr std::int32_t kNothingToLookUp = 99;

    // The player's level, refreshed every frame.
    std::int32_t currentLevel = 0;
    // From the items table: the level, the item type, the price, the default flag.
    std::int32_t unlockThisAtLevel = 0;
    std::string itemType;
    std::int32_t itemPrice = 0;
    bool unlockedByDefault = false;
    // Bought with coins.
    bool itemPurchased = false;
    // The entry waits to be bought.
    bool locked = true;
    // The table line is still to be read.
    bool loadInfo = false;

    // Fills the lock from the items table.
    void LoadCSV();
    // One frame's rule: reads the table when due, puts a priced entry up for
    // sale and opens it once bought. Also run by the salon as it is built, so
    // entries in menus that are still hidden are priced (and bought ones
    // restored) before a pile may hand out their item.
    void Settle();

    void Start() override { loadInfo = true; }
    void Update() override { Settle(); }
};

}  // namespace game
