// IAPMenu: a lockable entry of the menus (a customer card, a photo background, an
// accessory, a hair colour, the gallery button). Every entry is usable except one
// with a price in the items table that is not yet bought: its ProgressionLock
// keeps it locked and this component shows the lock badge ("lock", its Text the
// price) and hides the second badge ("adButton"). A tap on the badge (Unlock)
// opens the coin dialog when the coins reach the price, else plays the
// not-enough-coins message.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "game/accessories/AccessoryItem.h"

namespace game {

class IAPMenu : public engine::Component {
public:
    static constexpr const char* kBuyQuestion = "Would you like to buy this item for {} coins?";

    bool characterUnlock = false;
    bool isUnlockableByCoins = false;
    bool isUnlocked = true;
    // The second badge and the lock badge; the children "adButton" and "lock" when unset.
    engine::Handle<engine::SceneObject> adImage;
    engine::Handle<engine::SceneObject> purchaseImage;
    // A panel on a customer card that stops blocking the pointer once the entry is usable.
    engine::Handle<engine::SceneObject> panelGO;
    // What the entry stands for: an accessory template, a customer's selection
    // button, a photo background button (its first child's image holds the sprite).
    engine::TemplateRef unlocksThisPrefab;
    // The catalogue entry behind unlocksThisPrefab: its coin flags are what the
    // piles and menus ask before they hand the item out.
    AccessoryItemRef unlocksThisAccessory;
    engine::Handle<engine::SceneObject> unlocksThisCharacter;
    engine::Handle<engine::SceneObject> unlocksThisPhotobackground;
    engine::Vector3 adImageBaseScale{1, 1, 1};
    engine::Vector3 purImageBaseScale{1, 1, 1};
    bool locksTurnedOff = false;
    bool menuAppeared = false;
    // The entry's place in its menu (the photo background's index).
    std::int32_t itemMenuID = 0;
    bool isHairColor = false;

    // The name the items table knows the entry by; empty when it stands for nothing.
    std::string LookupName() const;
    // The lock badge's tap.
    void Unlock();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowBadges(bool lockShown);
};

}  // namespace game
