/*
 * Decides whether a point lies over a place on the customer, and keeps the items resting there as
 * a list from bottom to top. Stacking an item first clears out whatever it replaces, then parents
 * the newcomer to the place, puts it last in the list and renumbers the draw orders. Each frame
 * the list is cleared of destroyed items and numbered again, so list order alone decides what is
 * drawn in front. The places themselves are added to the customer's slots by a free function at
 * the end.
 */
#include "game/accessories/AccessoryDetector.h"

#include <algorithm>

#include "engine/SpriteRenderer.h"
#include "game/accessories/AccessoryPrefab.h"
#include "game/character/CharacterScript.h"

namespace game {

namespace {

// Where stacked items start drawing: masks under glasses, hats over the hair.
int BaseOrder(AccessoryKind kind) {
    switch (kind) {
        case AccessoryKind::Mask:
            return 8000;
        case AccessoryKind::Glasses:
            return 8100;
        case AccessoryKind::Hat:
            return 9000;
        case AccessoryKind::Outfit:
            return 2000;
        case AccessoryKind::Earring:
            return 4000;
        default:
            return 1;
    }
}

// Compares the shared catalogue entries by pointer, not by id; an item without an entry matches
// nothing, not even another such item.
bool SameItem(const AccessoryPrefab& a, const AccessoryPrefab& b) { return a.item && a.item == b.item; }

}  // namespace

bool AccessoryDetector::Contains(engine::Vector3 world) const {
    const engine::Vector3 at = GetTransform().Position();
    // The radius follows the place's world scale: radius 1.6 at scale 0.5 reaches 0.8 units. A
    // mirrored place has a negative x scale, hence the absolute value, and a zero scale counts as
    // 1. Depth is ignored.
    const float scale = std::abs(GetTransform().LossyScale().x);
    const float r = radius * (scale > 0 ? scale : 1);
    const float dx = world.x - at.x, dy = world.y - at.y;
    return dx * dx + dy * dy <= r * r;
}

std::vector<AccessoryPrefab*> AccessoryDetector::Items() const {
    std::vector<AccessoryPrefab*> items;
    for (const auto& entry : occupiedWith)
        if (auto* item = entry ? entry->GetComponent<AccessoryPrefab>() : nullptr) items.push_back(item);
    return items;
}

void AccessoryDetector::Stack(AccessoryPrefab& item, bool snap) {
    // Taken out first so that an item already listed here isn't found below as its own duplicate
    // and knocked off.
    Remove(item.GetObject());
    // One pair of glasses, one mask and one earring an ear at a time; a second copy of any item
    // replaces the first; and the stack stays small enough to see.
    const bool single = isGlassesPlace || isMaskPlace || isEarringPlace;
    // Items() returns a separate vector, so erasing from occupiedWith inside the loop doesn't
    // disturb the iteration.
    for (AccessoryPrefab* old : Items())
        if (single || SameItem(*old, item)) {
            Remove(old->GetObject());
            // Makes DestroyPrefab toss the old item upward, as a tap would, instead of just
            // letting it fall.
            old->isTapped = true;
            old->DestroyPrefab();
        }
    // Makes room before the new item is added: with four entries the bottom one goes and the
    // newcomer becomes the fourth. An entry whose object is gone is simply erased.
    while (occupiedWith.size() >= kMaxStack) {
        AccessoryPrefab* bottom =
            occupiedWith.front() ? occupiedWith.front()->GetComponent<AccessoryPrefab>() : nullptr;
        occupiedWith.erase(occupiedWith.begin());
        if (bottom) bottom->DestroyPrefab();
    }

    engine::Transform& t = item.GetTransform();
    t.SetParent(&GetTransform(), true);
    if (snap) {
        t.SetLocalPosition({0, 0, 0});
        // Upright in the picture, whichever way the place's bone points; it turns with the head from here.
        t.SetRotation(engine::Quaternion::Identity());
        // A hat keeps the size the player pinched it to; other kinds return to their catalogue
        // scale, with x negated again if the item is mirrored.
        if (item.item && item.Kind() != AccessoryKind::Hat) {
            engine::Vector3 scale = item.item->prefabScaleOffset;
            if (item.isMirrored) scale.x = -scale.x;
            t.SetLocalScale(scale);
        }
    }
    item.velocity = 0;
    occupiedWith.emplace_back(item.GetObject());
    ApplySortingOrders();
}

void AccessoryDetector::Remove(const engine::SceneObject& item) {
    std::erase_if(occupiedWith, [&item](const auto& entry) { return entry.Get() == &item; });
}

void AccessoryDetector::Prune() {
    std::erase_if(occupiedWith, [](const auto& entry) { return !entry; });
}

void AccessoryDetector::ApplySortingOrders() {
    Prune();
    int k = 0;
    for (AccessoryPrefab* item : Items()) {
        const int base = BaseOrder(item->Kind()) + (item->item ? item->item->originalSortingOrder : 0);
        // The step counts from the bottom: two hats with an originalSortingOrder of 5 get 9005 and
        // 9015.
        item->SetSortingOrder(base + kStackStep * k++);
    }
}

void AccessoryDetector::Update() {
    // Runs before isOccupied is set because it also prunes; otherwise a destroyed item could still
    // count as occupying the place.
    ApplySortingOrders();
    isOccupied = !occupiedWith.empty();
}

void AddAccessoryPlaces(CharacterScript& customer) {
    struct Kind {
        engine::Handle<engine::SceneObject>* slot;
        bool AccessoryDetector::*flag;
        float radius;
    };
    const Kind kinds[] = {
        {&customer.accessorySlotHair, &AccessoryDetector::isHatPlace, 1.6f},
        {&customer.accessorySlotGlasses, &AccessoryDetector::isGlassesPlace, 1.1f},
        {&customer.accessorySlotMask, &AccessoryDetector::isMaskPlace, 0.8f},
        {&customer.accessorySlotNeck, &AccessoryDetector::isNeckPlace, 1.1f},
        {&customer.accessorySlotEarLeft, &AccessoryDetector::isEarringPlace, 0.6f},
        {&customer.accessorySlotEarRight, &AccessoryDetector::isEarringPlace, 0.6f},
        {&customer.accessorySlotClothing, &AccessoryDetector::isClothingPlace, 3.2f},
    };
    for (const Kind& kind : kinds) {
        engine::SceneObject* slot = kind.slot->Get();
        // An existing place keeps its flag and radius, so a second call changes nothing; a missing
        // slot is skipped.
        if (!slot || slot->GetComponent<AccessoryDetector>()) continue;
        auto& place = slot->AddComponent<AccessoryDetector>();
        place.*kind.flag = true;
        place.radius = kind.radius;
    }
}

}  // namespace game
