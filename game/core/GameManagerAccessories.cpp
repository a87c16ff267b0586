// The game manager's accessory work: the default and second lists the piles
// draw from, the piles' first draw at start, and the frame step that serves the
// refill request, keeps the editing screen's back button locked while an item
// is in flight and lets the back key close an open menu before it leaves.
#include <algorithm>

#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "game/accessories/Accessory.h"
#include "game/accessories/AccessoryPrefab.h"
#include "game/accessories/ClothingMenu.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

void Sort(const std::vector<AccessoryItemRef>& all, std::vector<AccessoryItemRef>& unlocked,
          std::vector<AccessoryItemRef>& second) {
    unlocked.clear();
    second.clear();
    for (const auto& item : all)
        if (item) (item->isUnlockedByDefault ? unlocked : second).push_back(item);
}

}  // namespace

void GameManager::FillRandomizableLists() {
    Sort(clothingAccessories, unlockedClothes, vipClothes);
    Sort(hatAccessories, unlockedHats, vipHats);
    Sort(glassesAccessories, unlockedGlasses, vipGlasses);
    Sort(maskAccessories, unlockedMasks, vipMasks);
    Sort(earringAccessories, unlockedEarrings, vipEarrings);
}

AccessoryItemRef GameManager::FindAccessory(std::string_view id) const {
    for (const auto* list : {&clothingAccessories, &hatAccessories, &necklaceAccessories, &scarfAccessories,
                             &earringAccessories, &braidAccessories, &glassesAccessories, &maskAccessories})
        for (const auto& item : *list)
            if (item && item->id == id) return item;
    return nullptr;
}

void GameManager::StartAccessories() {
    FillRandomizableLists();
    accessories.clear();
    for (const auto& object : accessoryObjects) {
        auto* pile = object ? object->GetComponent<Accessory>() : nullptr;
        if (!pile) continue;
        pile->RandomizeItems(false);
        accessories.push_back(pile->prefabToInstance);
    }
}

void GameManager::AccessoryFrameStep() {
    ClothingMenu* menu = game ? game->GetComponent<ClothingMenu>() : nullptr;
    // An item in flight keeps the child on the editing screen until it lands or falls.
    bool inFlight = false;
    if (game)
        for (const engine::Transform* child : game->transform.Children())
            if (child->GetObject().GetComponent<AccessoryPrefab>()) inFlight = true;
    if (auto* back = backFromPlaying ? backFromPlaying->GetComponent<engine::ui::Button>() : nullptr)
        back->interactable = !inFlight;

    if (menu && mainUI && mainUI->ActiveInHierarchy()) {
        menu->CloseClothingMenu();
        menu->CloseColorPicker();
    }
    if (randomizeItems) {
        FillRandomizableLists();
        for (const auto& object : accessoryObjects)
            if (auto* pile = object ? object->GetComponent<Accessory>() : nullptr) pile->RandomizeItems(false);
        randomizeItems = false;
    }
    // The back key first closes an open menu; it leaves the customer only on a later press.
    const bool open = menu && (menu->AnyMenuShown() || menu->colorPickerOpen || menu->colorPicker2Open);
    if (open && GetApp().input.GetKeyDown(engine::KeyCode::Escape) && character) {
        menu->CloseClothingMenu();
        menu->colorPicker2Open = false;
        menu->CloseColorPicker();
        nothingSelected = false;
    }
}

void GameManager::ReplayAccessoryScaleIn(bool onlyHidden) {
    for (const auto& object : accessoryObjects) {
        auto* pile = object ? object->GetComponent<Accessory>() : nullptr;
        if (pile && (!onlyHidden || object->transform.LocalScale().y == 0)) pile->scaleAnim = true;
    }
}

}  // namespace game
