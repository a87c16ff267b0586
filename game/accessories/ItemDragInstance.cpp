/*
 * Sorts a drag on a menu entry into scrolling or taking an item out, judged by its direction at
 * the start. Update keeps the target pile in step with the open menu, so OnBeginDrag has one
 * ready.
 */
#include "game/accessories/ItemDragInstance.h"

#include <cmath>

#include "engine/ui/EventSystem.h"
#include "game/accessories/Accessory.h"
#include "game/accessories/ClothingMenu.h"
#include "game/core/GameManager.h"

namespace game {

void ItemDragInstance::OnBeginDrag(engine::ui::PointerEvent& event) {
    const engine::Vector2 moved = event.position - event.pressPosition;
    // A tie counts as sideways: a start of (10, 10) scrolls, while (5, 12) takes the item out.
    if (std::abs(moved.y) <= std::abs(moved.x)) {
        if (auto* events = engine::ui::EventSystem::Find(GetScene()); events && scrollView)
            events->PassDrag(event, *scrollView);
        return;
    }
    GameManager* manager = GameManager::Instance();
    auto* pile = accessoryObject ? accessoryObject->GetComponent<Accessory>() : nullptr;
    if (!manager || !pile || !unlocksThisPrefab || !unlocksThisPrefab->PassesPickTest() || manager->draggedItem) return;
    // The pile lends its place to the entry's item and keeps its own offer.
    const AccessoryItemRef kept = pile->prefabToInstance;
    pile->prefabToInstance = unlocksThisPrefab;
    pile->AccessoryInstancing(true);
    pile->prefabToInstance = kept;
}

void ItemDragInstance::Update() {
    const GameManager* manager = GameManager::Instance();
    engine::SceneObject* root = manager ? manager->game.Get() : nullptr;
    const auto* menu = root ? root->GetComponent<ClothingMenu>() : nullptr;
    // Follows the menu's pile only while this entry's panel is active; afterwards the last pile
    // stays.
    if (menu && menu->accessoryToChange && accessoryMenu && accessoryMenu->ActiveSelf())
        accessoryObject = menu->accessoryToChange;
}

}  // namespace game
