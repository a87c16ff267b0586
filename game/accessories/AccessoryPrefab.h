// AccessoryPrefab: a live item the child drags onto the customer. It follows
// the finger while dragged, comes to rest on the customer's place for its kind
// (AccessoryDetector) or rides a hair strand (braid accessories), is picked up
// again by a press on it, knocked off by a tap, and falls off the screen under
// 2D physics when it was dropped away from the customer. An outfit changes the
// customer's clothes and disappears.
// Rules a caller must know:
// - Only one item is in the hand at a time (GameManager::draggedItem); a press
//   or a drag from a pile while one is held does nothing.
// - Nothing comes to rest while a customer is being seated or sent away: an item
//   released then falls.
// - DestroyPrefab (knocking off) is safe to call twice; the item dies once it
//   has fallen below the screen or after kDestroyTimer seconds.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "game/accessories/AccessoryItem.h"

namespace game {

class Accessory;
class AccessoryDetector;
class CharacterScript;
class HairScript;

class AccessoryPrefab : public engine::Component {
public:
    static constexpr float kDestroyTimer = 3;
    static constexpr float kMaxSpeed = 50;
    static constexpr float kMinScale = 0.5f, kMaxScale = 1.4f;
    static constexpr float kFallGravityScale = 9.82f;
    // The bottom share of the screen where the tool bar lies: an item let go
    // there is put back, never on the customer.
    static constexpr float kToolBarZone = 0.2f;
    static constexpr int kDraggedOrder = 19000, kFallingOrder = 14000;

    // The catalogue entry this item was made from.
    AccessoryItemRef item;
    // The item id (template name) used by analytics and the style files.
    std::string prefabName;
    // The pile the item came from; none for an item brought back from a save without one.
    engine::Handle<engine::SceneObject> originalObject;
    // Where a dragged or falling item hangs (the tool root).
    engine::Handle<engine::SceneObject> game;

    bool isBeingDragged = false;
    bool isOverCharacter = false;
    bool isOverToolMenu = true;
    bool failedToEquip = true;
    bool isDestroying = false;
    bool isTapped = false;
    bool isDropped = false;
    bool isMirrored = false;
    bool isBeingPinched = false;
    bool instancedFromMenu = false;
    bool itemLogged = false;
    // The strand a braid accessory rides, or the ear place an earring sits on.
    engine::Handle<engine::SceneObject> isOverThis;
    // Length along the strand where a braid accessory sits / under the pointer.
    float posOnHair = 0, onHairPos = 0;
    // Degrees between the item and the strand's direction, kept from when it was put on.
    float angleOffset = 0;
    bool angRead = false;
    // Drag speed (world units per second) and its horizontal part.
    float velocity = 0, velocityX = 0;
    engine::Vector3 lastPosition;
    float destroyTimer = kDestroyTimer;
    // Screen position where the current press began.
    engine::Vector2 beginTouch;
    float initialDistance = 0;
    engine::Vector3 initialScale{1, 1, 1};

    AccessoryKind Kind() const { return item ? item->kind : AccessoryKind::Hat; }
    int SortingOrder() const;
    void SetSortingOrder(int order);
    // The item's sprite covers the world point.
    bool Covers(engine::Vector3 world) const;

    // Knocks the item off: it leaves its place and falls away.
    void DestroyPrefab();
    // Puts a braid accessory on `strand` at `length` along it.
    void AttachToStrand(HairScript& strand, float length);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FollowPointer();
    void FindStrand();
    void Pinch();
    void Release();
    bool PutOn(CharacterScript& customer);
    void TryPickUp();
    void Fall();
    void RideStrand();
    void Mirror();
    void TellPile(bool equipped);
    Accessory* Pile() const;
};

// The places of the customer that take items of `kind`, in the order they are tried.
std::vector<AccessoryDetector*> PlacesFor(AccessoryKind kind, const CharacterScript& customer);

}  // namespace game
