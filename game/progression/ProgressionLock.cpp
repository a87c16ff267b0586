/*
 * Carries an item's bought state between the items table, the ProgressionSystem, the catalogue
 * accessory and the IAPMenu beside it. Start only raises loadInfo; the next Settle reads the table
 * and then registers a locked entry with the ProgressionSystem, which may mark it bought from the
 * preferences. IAPMenu draws whatever flags result.
 */
#include "game/progression/ProgressionLock.h"

#include "engine/Log.h"
#include "game/progression/IAPMenu.h"
#include "game/progression/ProgressionSystem.h"

namespace game {

void ProgressionLock::LoadCSV() {
    // Cleared before the lookup, so a name the table lacks is not looked up and logged again every
    // frame.
    loadInfo = false;
    auto* menu = GetComponent<IAPMenu>();
    if (!menu) {
        engine::Log::Warning("no unlocksThisPrefab! GO: {}", GetObject().name);
        return;
    }
    const std::string name = menu->LookupName();
    const ProgressionSystem* progression = ProgressionSystem::Find();
    const auto item = name.empty() || !progression ? std::nullopt : progression->items.ReadCSV(name);
    if (!item) {
        // The price of 0 is what keeps the entry usable: Settle returns early on it and never
        // locks the menu.
        unlockThisAtLevel = name.empty() ? kNothingToLookUp : 0;
        itemType = "NA";
        itemPrice = 0;
        unlockedByDefault = true;
        return;
    }
    itemType = item->ItemType;
    unlockThisAtLevel = item->UnlockOnthisLevel;
    itemPrice = item->ItemPrice;
    unlockedByDefault = item->UnlockedByDefault;
    // The flags only rise: another entry of the same item may have bought it already.
    if (AccessoryItem* accessory = menu->unlocksThisAccessory.get(); accessory && itemPrice > 0) {
        accessory->isUnlockableByCoins = true;
        if (unlockedByDefault) accessory->isUnlockedByCoins = true;
    }
    if (itemPrice <= 0) return;
    menu->isUnlockableByCoins = true;
    // A priced line marked unlocked by default counts as already bought.
    if (unlockedByDefault) itemPurchased = true;
    // A bought flag raised before this read is kept, so reading the table again does not lock a
    // bought entry.
    menu->isUnlocked = itemPurchased;
}

void ProgressionLock::Settle() {
    if (loadInfo) LoadCSV();
    ProgressionSystem* progression = ProgressionSystem::Find();
    if (progression) currentLevel = progression->playerLevel;
    auto* menu = GetComponent<IAPMenu>();
    if (!menu || itemPrice <= 0) return;

    if (!menu->isUnlocked) {
        menu->isUnlockableByCoins = true;
        if (progression) {
            // Has to come before the test below, because it may raise itemPurchased from the
            // preferences.
            progression->AddPurchasable(GetObject());
            if (itemPurchased) {
                progression->AddPurchased(GetObject());
                if (menu->unlocksThisPhotobackground) menu->isUnlocked = true;
            }
        }
    }
    // An item listed in two menus is bought once, through either entry.
    if (AccessoryItem* accessory = menu->unlocksThisAccessory.get()) {
        // The flag travels both ways, and taking it over comes first: a purchase made through
        // another entry of the accessory reaches this one, then this one's is passed on.
        if (accessory->isUnlockedByCoins) itemPurchased = true;
        if (itemPurchased) accessory->isUnlockedByCoins = true;
    }
    locked = !itemPurchased;
    // Only ever raised here; LoadCSV is the place that can lower it.
    if (!menu->isUnlocked) menu->isUnlocked = !locked;
}

}  // namespace game
