/*
 * Runs a live accessory through three states: held by the pointer, resting on the customer, and
 * falling. Update picks the state each frame; a release either puts the item on, which parents it
 * to a place or strand, or knocks it off, which hands it to 2D physics until it is destroyed.
 * GameManager::draggedItem is shared by all items and marks the one in the hand; it is claimed on
 * pick-up and during the drag, and cleared on release or knock-off. The pile is told of each
 * release first and of a knock-off afterwards. Braid accessories find their strand while dragged
 * and are repositioned along it in LateUpdate.
 */
#include "game/accessories/AccessoryPrefab.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/accessories/Accessory.h"
#include "game/accessories/AccessoryDetector.h"
#include "game/accessories/ClothingMenu.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/hair/LayerSort.h"
#include "game/progression/ProgressionSystem.h"
#include "game/services/GameInterface.h"
#include "game/tools/IsToolSelected.h"
#include "game/tools/ToolPointer.h"
#include "game/tools/toolSelector.h"

namespace game {

namespace {

constexpr float kFirstWearXp = 1;

// Near the tip of a long strand an item would slide off: it is not put there.
constexpr float kTipMargin = 0.5f, kRideTipMargin = 0.4f, kLongStrand = 0.75f, kFirstPosition = 0.51f;
// Draw orders of resting items; stacked items add their place's step.
constexpr int kEarringBase = 4000, kStrandAbove = 100;
// A falling item is gone this far below the bottom of the picture.
constexpr float kBelowScreen = 2;

// Gives null without a manager, a current customer or its script, so callers must check the
// result.
CharacterScript* Customer(const GameManager* manager) {
    engine::SceneObject* customer = manager ? manager->character.Get() : nullptr;
    return customer ? customer->GetComponent<CharacterScript>() : nullptr;
}

int StrandSort(const HairScript& strand) {
    const engine::SceneObject* base = strand.hairBase.Get();
    const auto* sort = base ? base->GetComponent<LayerSort>() : nullptr;
    return sort ? sort->calculatedSort : 0;
}

// With margin 0.5, a strand of length 2 refuses positions beyond 1.5. Strands of length 0.75 or
// less are not refused at any position.
bool TooNearTip(const HairScript& strand, float at, float margin) {
    return at > strand.length - margin && strand.length > kLongStrand;
}

void Report(std::string_view event, const std::string& id) {
    if (auto* facade = GameInterface::Instance()) facade->CustomAnalyticsLogEvent(event, "itemID", id);
}

}  // namespace

// Slots that are empty or have no place are dropped, so the result holds no null pointers. It is
// empty for a braid accessory, which goes on a strand instead.
std::vector<AccessoryDetector*> PlacesFor(AccessoryKind kind, const CharacterScript& customer) {
    auto place = [](const engine::Handle<engine::SceneObject>& slot) {
        return slot ? slot->GetComponent<AccessoryDetector>() : nullptr;
    };
    std::vector<AccessoryDetector*> places;
    switch (kind) {
        case AccessoryKind::Outfit:
            places = {place(customer.accessorySlotClothing)};
            break;
        case AccessoryKind::Hat:
            places = {place(customer.accessorySlotHair)};
            break;
        case AccessoryKind::Glasses:
            places = {place(customer.accessorySlotGlasses)};
            break;
        case AccessoryKind::Mask:
            places = {place(customer.accessorySlotMask)};
            break;
        case AccessoryKind::Necklace:
        case AccessoryKind::Scarf:
            places = {place(customer.accessorySlotNeck)};
            break;
        case AccessoryKind::Earring:
            places = {place(customer.accessorySlotEarLeft), place(customer.accessorySlotEarRight)};
            break;
        case AccessoryKind::Braid:
            break;
    }
    std::erase(places, nullptr);
    return places;
}

int AccessoryPrefab::SortingOrder() const {
    const auto* sprite = GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

void AccessoryPrefab::SetSortingOrder(int order) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

bool AccessoryPrefab::Covers(engine::Vector3 world) const {
    const auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite) return false;
    const engine::Sprite& sprite = *renderer->sprite;
    const engine::Vector3 scale = GetTransform().LossyScale();
    const engine::Vector2 size = sprite.Size();
    // Mirrored items have a negative x scale, so the size uses absolute values. A sprite 2 wide at
    // scale 0.5, with pivot 0.5 and standing at x = 3, covers 2.5 to 3.5. Rotation isn't
    // considered.
    const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    const engine::Vector3 at = GetTransform().Position();
    const float left = at.x - w * sprite.pivot.x, bottom = at.y - h * sprite.pivot.y;
    return world.x >= left && world.x <= left + w && world.y >= bottom && world.y <= bottom + h;
}

Accessory* AccessoryPrefab::Pile() const {
    engine::SceneObject* pile = originalObject.Get();
    return pile ? pile->GetComponent<Accessory>() : nullptr;
}

void AccessoryPrefab::Start() {
    lastPosition = GetTransform().Position();
    // Keeps a tool root that was already assigned and falls back to the manager's.
    if (!game) {
        if (const GameManager* manager = GameManager::Instance()) game = manager->game;
    }
    // An item that lost its pile has nothing to go back to; an outfit without
    // one still dresses the customer.
    if (!originalObject && isBeingDragged) {
        if (Kind() == AccessoryKind::Outfit && item) {
            if (CharacterScript* customer = Customer(GameManager::Instance())) {
                customer->SetSkin(item->clothingID);
                customer->presetSkin = item->clothingID;
            }
        }
        // Reached only by an item in the hand; one restored at rest without a pile stays on the
        // customer.
        GetScene().Destroy(GetObject());
    }
}

// --- Every frame ---

void AccessoryPrefab::Update() {
    // Tested first, so an item that has been knocked off can't be dragged or picked up again while
    // it falls.
    if (isDestroying) {
        Fall();
        return;
    }
    const engine::Input& input = GetApp().input;
    if (isBeingDragged) {
        // The release frame doesn't follow the pointer again: Release works with the position,
        // strand and speed left by the last dragged frame.
        if (!Pointer::Held(input)) {
            Release();
            return;
        }
        FollowPointer();
        if (Kind() == AccessoryKind::Braid) FindStrand();
        if (Kind() == AccessoryKind::Hat) Pinch();
        return;
    }
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->isLoading) return;
    TryPickUp();
}

void AccessoryPrefab::FollowPointer() {
    GameManager* manager = GameManager::Instance();
    const engine::Input& input = GetApp().input;
    const engine::Vector3 screen = Pointer::Position(input);
    engine::Vector3 world = ToolPointer::WorldPosition(GetScene(), screen);
    engine::Transform& t = GetTransform();
    // The pointer only steers x and y; the item keeps its own depth.
    world.z = t.Position().z;

    const engine::Camera* camera = engine::Camera::Main(GetScene());
    const float height = camera ? static_cast<float>(camera->PixelHeight()) : 0;
    // Screen y grows upward from the bottom edge: on a screen 1000 pixels high, the zone is y
    // below 200.
    isOverToolMenu = screen.y < kToolBarZone * height;
    if (isOverToolMenu) isOverCharacter = false;

    const float dt = GetTime().deltaTime;
    // A frame with no elapsed time keeps the previous speed rather than dividing by zero.
    // DestroyPrefab uses the speed to throw a dropped item.
    if (dt > 0) {
        velocity = (world - lastPosition).Magnitude() / dt;
        velocityX = (world.x - lastPosition.x) / dt;
    }
    lastPosition = world;

    if (engine::SceneObject* root = game.Get(); root && t.Parent() != &root->transform)
        t.SetParent(&root->transform, true);
    // A second finger means a pinch, so the item stays put while it is resized. A mouse reports no
    // touches and still moves it.
    if (input.TouchCount() <= 1) t.SetPosition(world);
    if (Kind() != AccessoryKind::Braid) t.SetLocalEulerAngles({0, 0, 0});
    SetSortingOrder(kDraggedOrder);
    // Must come after the move, since the side is read from the item's current position.
    Mirror();

    if (manager) {
        // Repeated every dragged frame, so an item that began its life in the hand, without going
        // through TryPickUp, claims it too.
        manager->draggedItem = GetObject();
        manager->accessoryDragged = true;
        if (engine::SceneObject* root = manager->game.Get())
            if (auto* selector = root->GetComponent<toolSelector>()) selector->DeselectTool();
    }
}

// Chooses the strand drawn furthest in front among those under the pointer, skipping clones and
// spots too near the tip. On equal sort values the first hit stays. PutOn reads the strand and
// length stored here.
void AccessoryPrefab::FindStrand() {
    std::vector<engine::RaycastHit> hits;
    ToolPointer::HitsAt(GetScene(), Pointer::Position(GetApp().input), hits);
    HairScript* best = nullptr;
    float bestAt = 0;
    for (const engine::RaycastHit& hit : hits) {
        HairScript* strand = ToolPointer::StrandOf(hit);
        if (!strand || strand->isClone) continue;
        const float at = strand->GetCutSize(hit.point);
        if (TooNearTip(*strand, at, kTipMargin)) continue;
        if (!best || StrandSort(*strand) > StrandSort(*best)) {
            best = strand;
            bestAt = at;
        }
    }
    // Cleared when nothing qualifies, so a strand passed earlier in the drag can't receive the
    // item on release.
    isOverThis = best ? &best->GetObject() : nullptr;
    onHairPos = bestAt;
    isOverCharacter = best != nullptr;
}

void AccessoryPrefab::Pinch() {
    const engine::Input& input = GetApp().input;
    isBeingPinched = input.TouchCount() == 2;
    if (!isBeingPinched) return;
    const engine::Touch a = input.GetTouch(0), b = input.GetTouch(1);
    const float d = (a.position - b.position).Magnitude();
    // A new finger restarts the measurement from the current size. The distance test also covers
    // the first pinch and keeps the division below from using zero.
    if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began || initialDistance <= 0) {
        initialDistance = d;
        initialScale = GetTransform().LocalScale();
        return;
    }
    // The limits apply to the x scale, and the resulting factor goes to all axes to keep
    // proportions. Starting at 0.8 and doubling the finger distance gives 1.6, clamped to 1.4, so
    // the factor is 1.75.
    const float factor = std::clamp(initialScale.x * d / initialDistance, kMinScale, kMaxScale) / initialScale.x;
    GetTransform().SetLocalScale(initialScale * factor);
}

void AccessoryPrefab::Mirror() {
    if (Kind() != AccessoryKind::Earring) return;
    const CharacterScript* customer = Customer(GameManager::Instance());
    // The customer's x position divides left from right; without a customer, x = 0 does.
    const float middle = customer ? customer->GetTransform().Position().x : 0;
    const bool right = GetTransform().Position().x >= middle;
    // The flip negates the current scale, so it may run only when the side changes; repeating it
    // would undo it.
    if (right == isMirrored) return;
    isMirrored = right;
    engine::Vector3 scale = GetTransform().LocalScale();
    scale.x = -scale.x;
    GetTransform().SetLocalScale(scale);
}

void AccessoryPrefab::Release() {
    isBeingDragged = false;
    isBeingPinched = false;
    GameManager* manager = GameManager::Instance();
    // Clears the hand only if this item holds it, leaving another item's claim alone.
    if (manager && manager->draggedItem.Get() == &GetObject()) {
        manager->draggedItem.Reset();
        manager->accessoryDragged = false;
    }
    const engine::Vector2 screen(Pointer::Position(GetApp().input));
    // A tap is a release less than one pixel from where the press began, on an item that has been
    // worn before. A fresh item from a pile still has failedToEquip set, so letting it go without
    // moving counts as a drop.
    const bool tapped = (screen - beginTouch).SqrMagnitude() < 1 && !failedToEquip;
    CharacterScript* customer = Customer(manager);
    // A customer being seated or sent away takes nothing on.
    const bool canWear = customer && manager && !manager->isLoading && !isOverToolMenu && !tapped;
    if (canWear && PutOn(*customer)) return;
    // These two flags select the impulse in DestroyPrefab. The pile hears of the release before
    // that call, which then reports the knock-off to it.
    isTapped = tapped;
    isDropped = !tapped;
    TellPile(false);
    DestroyPrefab();
}

bool AccessoryPrefab::PutOn(CharacterScript& customer) {
    engine::Transform& t = GetTransform();
    if (Kind() == AccessoryKind::Braid) {
        auto* strand = isOverThis ? isOverThis->GetComponent<HairScript>() : nullptr;
        // Tests the strand again at the moment of release, with a smaller margin than FindStrand
        // used. Returning false here leaves the item unattached, and Release knocks it off.
        if (!strand || strand->isClone || TooNearTip(*strand, onHairPos, kRideTipMargin)) return false;
        AttachToStrand(*strand, onHairPos);
    } else {
        AccessoryDetector* target = nullptr;
        // The loop doesn't stop at the first match, so where both ear places contain the item, the
        // later one, the right ear, gets it.
        for (AccessoryDetector* place : PlacesFor(Kind(), customer))
            if (place->Contains(t.Position())) target = place;
        if (!target) return false;
        if (Kind() == AccessoryKind::Outfit) {
            // Kind() answers Hat when there is no catalogue entry, so an Outfit is sure to have
            // one and item can be read here.
            customer.SetSkin(item->clothingID);
            customer.presetSkin = item->clothingID;
            customer.characterChangesMade = true;
            if (auto* source = GetComponent<engine::AudioSource>(); source && item->dropSound)
                source->PlayOneShot(item->dropSound);
            TellPile(true);
            // An outfit becomes the customer's skin and leaves no object behind. Returning here
            // also skips the worn list, the usage report and the experience point below.
            GetScene().Destroy(GetObject());
            return true;
        }
        target->Stack(*this, true);
        if (Kind() == AccessoryKind::Earring) isOverThis = target->GetObject();
        // Stacking moved the item to the place's centre, which may lie on the other side of the
        // customer's middle from where it was let go.
        Mirror();
    }
    isOverCharacter = true;
    customer.characterChangesMade = true;
    // TryPickUp leaves a lifted item in this list, so putting it back on must not add it twice;
    // DestroyPrefab is what removes it.
    auto& worn = customer.equippedAccessories;
    if (std::find(worn.begin(), worn.end(), engine::Handle<engine::SceneObject>(GetObject())) == worn.end())
        worn.emplace_back(GetObject());
    // The report is made once per live item, the experience once per item name: two copies of the
    // same hat give two reports but one point.
    if (!itemLogged) {
        itemLogged = true;
        Report("useaccessory", prefabName);
        // A point of experience the first time each item is worn in this run.
        if (ProgressionSystem* progression = ProgressionSystem::Find()) {
            auto& earned = progression->xpEarnedItems;
            if (std::find(earned.begin(), earned.end(), prefabName) == earned.end()) {
                earned.push_back(prefabName);
                progression->AddXP(kFirstWearXp);
            }
        }
    }
    // From now on a press and release without movement counts as a tap and knocks the item off.
    failedToEquip = false;
    TellPile(true);
    return true;
}

void AccessoryPrefab::AttachToStrand(HairScript& strand, float length) {
    isOverThis = strand.GetObject();
    isOverCharacter = true;
    // RideStrand samples the strand 0.5 before this position, so the minimum of 0.51 keeps that
    // sample at 0.01 or more.
    posOnHair = onHairPos = std::max(length, kFirstPosition);
    // Makes RideStrand take a fresh reference angle from the new strand.
    angRead = false;
    velocity = 0;
    // RideStrand works only while the strand is the parent; under another parent it leaves the
    // item where it is.
    GetTransform().SetParent(&strand.GetTransform(), true);
    SetSortingOrder(StrandSort(strand) + kStrandAbove);
}

void AccessoryPrefab::TellPile(bool equipped) {
    if (Accessory* pile = Pile()) pile->ItemReleased(*this, equipped);
}

void AccessoryPrefab::TryPickUp() {
    GameManager* manager = GameManager::Instance();
    const engine::Input& input = GetApp().input;
    // Every resting item runs this check itself each frame. The first to claim draggedItem stops
    // the others, in this frame and for as long as it is held.
    if (!manager || !ToolPointer::Pressed(input) || manager->draggedItem || manager->overBackbutton) return;
    if (const auto* tools = manager->GetComponent<IsToolSelected>(); tools && tools->isToolSelected) return;
    if (engine::SceneObject* root = manager->game.Get())
        if (const auto* menu = root->GetComponent<ClothingMenu>(); menu && menu->AnyMenuShown()) return;
    if (manager->IsPointerOverUI()) return;
    const engine::Vector3 screen = Pointer::Position(input);
    const engine::Vector3 world = ToolPointer::WorldPosition(GetScene(), screen);
    // Spares the search through all accessories unless this item is under the pointer at all.
    if (!Covers(world)) return;
    // The top-most item under the finger takes it; the earliest wins a tie.
    AccessoryPrefab* top = nullptr;
    for (engine::SceneObject* object : GetScene().FindAllWithTag(CharacterScript::kAccessoryTag)) {
        auto* other = object->GetComponent<AccessoryPrefab>();
        if (!other || other->isDestroying || other->isBeingDragged || !other->Covers(world)) continue;
        if (!top || other->SortingOrder() > top->SortingOrder()) top = other;
    }
    if (top != this) return;

    // Leaves the place's stack while in the hand, so it isn't renumbered or counted there. A braid
    // accessory's strand is no such place, so nothing is removed for it.
    if (auto* place =
            GetTransform().Parent() ? GetTransform().Parent()->GetObject().GetComponent<AccessoryDetector>() : nullptr)
        place->Remove(GetObject());
    isBeingDragged = true;
    isOverCharacter = false;
    isOverThis.Reset();
    beginTouch = engine::Vector2(screen);
    lastPosition = GetTransform().Position();
    manager->draggedItem = GetObject();
    manager->accessoryDragged = true;
    manager->selected = true;
}

// --- Knocking off ---

void AccessoryPrefab::DestroyPrefab() {
    // Makes repeated calls harmless: no second impulse, report or message to the pile.
    if (isDestroying) return;
    engine::Transform& t = GetTransform();
    // Must happen before the item is moved to the tool root, because the place is found through
    // the parent.
    if (auto* place = t.Parent() ? t.Parent()->GetObject().GetComponent<AccessoryDetector>() : nullptr)
        place->Remove(GetObject());
    GameManager* manager = GameManager::Instance();
    if (manager && manager->draggedItem.Get() == &GetObject()) {
        manager->draggedItem.Reset();
        manager->accessoryDragged = false;
    }
    isOverThis.Reset();
    isDestroying = true;
    isBeingDragged = false;
    isOverCharacter = false;
    if (engine::SceneObject* root = game.Get()) t.SetParent(&root->transform, true);
    t.SetLocalEulerAngles({0, 0, 0});

    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) body = &GetObject().AddComponent<engine::Rigidbody2D>();
    body->SetEnabled(true);
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Clears any earlier motion so that only the impulses below shape the fall.
    body->SetVelocity({0, 0});
    engine::Random& random = GetRandom();
    // A tapped item hops up with a random sideways push. A dropped one carries on with its drag:
    // at speed 60 the cap of 50 gives an upward push of 25, whatever the drag direction, plus a
    // quarter of the horizontal speed. With neither flag set it gets no push and simply falls.
    if (isTapped) {
        body->AddForce({static_cast<float>(random.Range(-5, 5)), 20}, engine::ForceMode2D::Impulse);
        isTapped = false;
    } else if (isDropped) {
        body->AddForce({velocityX * 0.25f, std::min(velocity, kMaxSpeed) * 0.5f}, engine::ForceMode2D::Impulse);
        isDropped = false;
    }
    body->SetGravityScale(kFallGravityScale);
    if (Kind() != AccessoryKind::Earring) body->AddTorque(static_cast<float>(random.Range(-50, 50)));

    if (CharacterScript* customer = Customer(manager))
        std::erase(customer->equippedAccessories, engine::Handle<engine::SceneObject>(GetObject()));
    if (Accessory* pile = Pile()) pile->ItemKnockedOff();
    // Still set only if the item was never put on, so taking off a worn item isn't reported as a
    // failure.
    if (failedToEquip) Report("failaccessory", prefabName);
}

void AccessoryPrefab::Fall() {
    if (Kind() != AccessoryKind::Braid) SetSortingOrder(kFallingOrder);
    destroyTimer -= GetTime().deltaTime;
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    // With the camera at y = 0 and an orthographic size of 5, the item is destroyed below -7;
    // without a camera the limit is -30. The timer ends items that don't get that far.
    const float bottom =
        camera ? camera->GetTransform().Position().y - camera->orthographicSize - kBelowScreen : -30.0f;
    if (destroyTimer <= 0 || GetTransform().Position().y < bottom) GetScene().Destroy(GetObject());
}

// --- Riding a strand ---

void AccessoryPrefab::LateUpdate() {
    if (Kind() != AccessoryKind::Braid || isBeingDragged || isDestroying) return;
    RideStrand();
}

void AccessoryPrefab::RideStrand() {
    engine::SceneObject* on = isOverThis.Get();
    engine::Transform& t = GetTransform();
    // No longer hanging on its strand: forget the reference angle so that it is read anew after
    // the next attachment.
    if (!on || t.Parent() != &on->transform) {
        angRead = false;
        return;
    }
    const auto* strand = on->GetComponent<HairScript>();
    // A strand cut below the item, or turned into a falling clipping, lets it go.
    if (!strand || strand->isClone || posOnHair > strand->length - kRideTipMargin) {
        // Leaves out the throw, so the item drops straight down instead of using the speed of an
        // old drag.
        isDropped = false;
        DestroyPrefab();
        return;
    }
    // Averages the point with its neighbours half a unit either way, at weights 0.5, 0.25 and
    // 0.25, to soften sharp bends: heights 0, 1 and 0 give 0.5.
    const engine::Vector3 at = strand->GetPositionAtLength(posOnHair) * 0.5f +
                               strand->GetPositionAtLength(posOnHair + 0.5f) * 0.25f +
                               strand->GetPositionAtLength(posOnHair - 0.5f) * 0.25f;
    t.SetLocalPosition(at);
    if (strand->isBajusz) t.SetPosition(t.Position() - engine::Vector3{0, 0.25f, 0});
    const engine::Vector3 direction = strand->GetDirectionAtLength(posOnHair);
    const float a = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    if (!angRead) {
        // The first reading cancels the strand's direction, so the item starts at angle 0 and then
        // turns only by the change. A strand first pointing at -90 degrees stores 90; when it
        // swings to -80, the item turns to 10.
        angleOffset = -a;
        angRead = true;
    }
    t.SetLocalEulerAngles({0, 0, angleOffset + a});
}

}  // namespace game
