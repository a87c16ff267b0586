// AccessoryDetector: a place on the customer that receives items (hat, glasses,
// neck, mask, left or right ear, clothing). It answers whether a point lies over
// it, keeps the items stacked on it bottom first, and gives each its draw order.
// Rules a caller must know:
// - Stack() is the one way an item comes to rest on the place: a second copy of
//   the same item replaces the first, a new pair of glasses or a new mask pushes
//   the old one off, and a stack never holds more than kMaxStack items (the
//   bottom one is knocked off to make room).
// - Items stacked here are children of the place, so they go with the customer.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/Vector3.h"

namespace game {

class AccessoryPrefab;
class CharacterScript;

class AccessoryDetector : public engine::Component {
public:
    static constexpr std::size_t kMaxStack = 4;
    // Draw order between two stacked items.
    static constexpr int kStackStep = 10;

    bool isHatPlace = false, isGlassesPlace = false, isNeckPlace = false, isMaskPlace = false, isEarringPlace = false,
         isClothingPlace = false;
    // A point within this distance (world units, in the picture's plane) is over the place.
    float radius = 1;
    bool isOccupied = false;
    // The items resting here, bottom first.
    std::vector<engine::Handle<engine::SceneObject>> occupiedWith;

    bool Contains(engine::Vector3 world) const;
    // Puts `item` on top of the stack, parented to the place: upright at the
    // place's position (snap) or keeping its pose (an item brought back from a save).
    void Stack(AccessoryPrefab& item, bool snap);
    // Takes the item off the stack (it is being picked up or knocked off).
    void Remove(const engine::SceneObject& item);
    // The stacked items that still exist, bottom first.
    std::vector<AccessoryPrefab*> Items() const;

    void Update() override;

private:
    void Prune();
    void ApplySortingOrders();
};

// Gives each of the customer's seven slots its place (a slot that has one keeps it).
void AddAccessoryPlaces(CharacterScript& customer);

}  // namespace game
