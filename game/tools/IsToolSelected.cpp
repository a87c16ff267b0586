/*
 * Keeps the layers of the customer's accessories in step with whether a tool is in hand or a
 * picker is shown. Each Update first compares the stored answer with changeBool and calls
 * ChangeAccessoryLayer if they differ, then works out the new answer, then copies the customer's
 * slots. Called from there, ChangeAccessoryLayer uses the slot handles of an earlier frame but
 * looks the customer up afresh.
 */
#include "game/tools/IsToolSelected.h"

#include "engine/Log.h"
#include "game/accessories/AccessoryPrefab.h"
#include "game/accessories/ClothingMenu.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/tools/ToolInHand.h"

namespace game {

void IsToolSelected::Start() {
    if (const GameManager* manager = GameManager::Instance()) game = manager->game;
}

void IsToolSelected::Update() {
    // Each flip of the answer is handled once, because changeBool takes the new value right after
    // the switch.
    if (changeBool && !isToolSelected) {
        ChangeAccessoryLayer();
        changeBool = false;
    } else if (!changeBool && isToolSelected) {
        ChangeAccessoryLayer();
        changeBool = true;
    }

    // While the root is missing or inactive the last answer stands, so closing it does not by
    // itself flip the layers.
    if (const engine::SceneObject* root = game.Get(); root && root->ActiveInHierarchy()) {
        const auto* menu = root->GetComponent<ClothingMenu>();
        isToolSelected = ToolInHand(root) != nullptr || (menu && menu->AnyPickerShown());
    }

    const GameManager* manager = GameManager::Instance();
    const engine::SceneObject* customer = manager ? manager->character.Get() : nullptr;
    const CharacterScript* character = customer ? customer->GetComponent<CharacterScript>() : nullptr;
    if (!character) {
        // Emptied so that no slot still points at a customer who has left.
        hairSlot = neckSlot = glassesSlot = clothingSlot = maskSlot = leftSlot = rightSlot = nullptr;
        return;
    }
    hairSlot = character->accessorySlotHair;
    neckSlot = character->accessorySlotNeck;
    glassesSlot = character->accessorySlotGlasses;
    clothingSlot = character->accessorySlotClothing;
    maskSlot = character->accessorySlotMask;
    leftSlot = character->accessorySlotEarLeft;
    rightSlot = character->accessorySlotEarRight;
}

void IsToolSelected::ChangeAccessoryLayer() {
    engine::Log::Info("accessory layers changed to: {}", engine::Log::Bool(isToolSelected));
    const GameManager* manager = GameManager::Instance();
    engine::SceneObject* customer = manager ? manager->character.Get() : nullptr;
    const CharacterScript* character = customer ? customer->GetComponent<CharacterScript>() : nullptr;
    if (!character) return;
    const int layer = isToolSelected ? engine::Layers::IgnoreRaycast : engine::Layers::Default;
    for (const auto& worn : character->equippedAccessories)
        if (engine::SceneObject* item = worn.Get()) item->layer = layer;
    // Catches items parented to a slot as well as the equipped list; an item found in both simply
    // gets the same layer twice.
    for (const auto* slot : {&hairSlot, &neckSlot, &glassesSlot, &clothingSlot, &maskSlot, &leftSlot, &rightSlot}) {
        const engine::SceneObject* place = slot->Get();
        if (!place) continue;
        for (const engine::Transform* child : place->transform.Children())
            if (auto* item = child->GetObject().GetComponentInChildren<AccessoryPrefab>())
                item->GetObject().layer = layer;
    }
}

}  // namespace game
