// AccessoryItem: one entry of the accessory catalogue, shared by the template
// that builds the item, the piles that offer it and the menus that list it.
// The catalogue is authored data (content/accessories); the unlock flags are the
// only fields the game changes while it runs (coin unlocks).
// Category codes are the piles' `menuToOpen`: which menu a tap opens and which
// list a refill draws from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/audio/AudioClip.h"

namespace game {

namespace AccessoryCategory {
inline constexpr std::int32_t kOutfits = 1, kOutfitsSecond = 2, kHairColor = 3, kHighlightColor = 4, kHats = 5,
                              kNecklaces = 6, kScarves = 7, kEarrings = 8, kBraids = 9, kGlasses = 10,
                              kEarringsSecond = 11, kHatsSecond = 12, kGlassesSecond = 13, kMasks = 14;
}

// What an item is, which also says where on the customer it goes.
enum class AccessoryKind { Outfit, Hat, Glasses, Mask, Necklace, Scarf, Earring, Braid };

struct AccessoryItem {
    // The item id: the template "Accessories/" + id, the name in style files and analytics.
    std::string id;
    AccessoryKind kind = AccessoryKind::Hat;
    // Scale of a live item; scale of a pile while it shows this item; pivot of the pile's image.
    engine::Vector3 prefabScaleOffset{1, 1, 1};
    engine::Vector3 scaleOffset{1, 1, 1};
    engine::Vector2 pivotOffset{0.5f, 0.5f};
    bool isUnlockedByDefault = true;
    // Set from the items table by the item's menu entries (ProgressionLock).
    bool isUnlockableByCoins = false;
    bool isUnlockedByCoins = false;
    // The customer's clothing number an outfit dresses it in.
    std::int32_t clothingID = 0;
    // Drawn in the salon with this order when resting; stacked items add to it.
    std::int32_t originalSortingOrder = 0;
    engine::SpriteRef sprite;
    engine::AudioClipRef dropSound;
    engine::TemplateRef prefab;

    // A pile may draw the item when it refills.
    bool PassesRefillTest() const { return isUnlockedByDefault || !isUnlockableByCoins || isUnlockedByCoins; }
    // A menu may hand the item to a pile.
    bool PassesPickTest() const { return !isUnlockableByCoins || isUnlockedByCoins; }
};

using AccessoryItemRef = std::shared_ptr<AccessoryItem>;

}  // namespace game
