// Accessory: a pile on the accessory bar, a UI image showing the one item it
// offers now. A drag that starts on it takes the item out as a live
// AccessoryPrefab; a tap (no movement) opens the pile's menu (ClothingMenu);
// once an item is put on, the pile draws another item of its category.
// Rules a caller must know:
// - menuToOpen is the category code (AccessoryCategory): the menu and the list
//   the pile refills from.
// - The pile keeps at most one live item; a new one replaces the old one.
#pragma once

#include <cstdint>

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/Vector3.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/PointerListeners.h"
#include "game/accessories/AccessoryItem.h"

namespace game {

class AccessoryPrefab;

class Accessory : public engine::Component,
                  public engine::ui::PointerDownListener,
                  public engine::ui::PointerUpListener,
                  public engine::ui::DragBeginListener,
                  public engine::ui::DragListener,
                  public engine::ui::DragEndListener {
public:
    std::int32_t menuToOpen = 0;
    AccessoryItemRef prefabToInstance;
    bool isEarring = false, isHat = false, isGlasses = false, isFacemask = false, isBraidAccessory = false,
         isClothing = false;
    // Earring piles: the two pictures (left and right ear) and a pile whose item this one copies.
    engine::Handle<engine::SceneObject> earringPlaceLeft, earringPlaceRight, pairWith;
    engine::AudioClipRef dropSound;
    bool equipped = false;
    // The pile's live item, or none.
    engine::Handle<engine::SceneObject> accessoryPrefab;
    bool scaleAnim = true;
    // The pile's size at rest.
    engine::Vector3 objectScale{1, 1, 1};
    bool itemBeingDragged = false;
    bool sfxDropPlayed = true;

    // Creates the live item at the pointer.
    void AccessoryInstancing(bool calledFromMenu);
    // Draws the next item of the category (replaceEquipped: after one was put on).
    void RandomizeItems(bool replaceEquipped);
    // Offers `item` and shows it.
    void Offer(const AccessoryItemRef& item);
    // One step of the pop-in after a drag.
    void ScaleAccessory();
    // The live item was let go: put on or not.
    void ItemReleased(AccessoryPrefab& item, bool wasEquipped);
    // The live item was knocked off.
    void ItemKnockedOff();

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;

    void Start() override;
    void Update() override;

private:
    void ShowImage(bool shown);
    void AdvanceOutfit();
};

}  // namespace game
