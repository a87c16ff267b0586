/*
 * Runs one pile of accessories: it chooses the item on offer, shows its picture and puts a live
 * copy in the player's hand when a drag starts. RandomizeItems and AdvanceOutfit pass their choice
 * to Offer, OnBeginDrag hides the pile and calls AccessoryInstancing, and ItemReleased or
 * ItemKnockedOff bring the pile back. Piles share GameManager's draggedItem and selected, which
 * keep a second drag from starting. Update follows the live item each frame, restores a pile whose
 * item has vanished and grows it through ScaleAccessory.
 */
#include "game/accessories/Accessory.h"

#include <algorithm>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/accessories/AccessoryPrefab.h"
#include "game/accessories/ClothingMenu.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/services/GameInterface.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

using List = std::vector<AccessoryItemRef>;
namespace Category = AccessoryCategory;

// A menu is found only through a manager, so callers that have checked the menu may use the
// manager without a test of its own.
ClothingMenu* Menu(const GameManager* manager) {
    engine::SceneObject* root = manager ? manager->game.Get() : nullptr;
    return root ? root->GetComponent<ClothingMenu>() : nullptr;
}

void Without(List& list, const AccessoryItemRef& item) { std::erase(list, item); }

List Passing(const List& list, bool (AccessoryItem::*test)() const) {
    List out;
    for (const auto& item : list)
        if (item && ((*item).*test)()) out.push_back(item);
    return out;
}

void SetImage(const engine::Handle<engine::SceneObject>& object, const engine::SpriteRef& sprite) {
    if (auto* image = object ? object->GetComponent<engine::ui::Image>() : nullptr) image->sprite = sprite;
}

// Only the Image is switched, not the object.
void ShowObject(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (auto* image = object ? object->GetComponent<engine::ui::Image>() : nullptr) image->SetEnabled(shown);
}

}  // namespace

void Accessory::Start() {
    if (prefabToInstance) GetTransform().SetLocalScale(prefabToInstance->scaleOffset);
}

// An empty item is stored as well, but the pictures then stay as they were. Earrings show on their
// two places instead of on the pile's own image.
void Accessory::Offer(const AccessoryItemRef& item) {
    prefabToInstance = item;
    if (!item) return;
    if (isEarring) {
        SetImage(earringPlaceLeft, item->sprite);
        SetImage(earringPlaceRight, item->sprite);
    } else {
        SetImage(GetObject(), item->sprite);
    }
}

// With replaceEquipped the manager's lists are filled again first and the current item is left out
// where another exists. Without it, piles refilled one after another use up the shared lists
// between them.
void Accessory::RandomizeItems(bool replaceEquipped) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (replaceEquipped) manager->FillRandomizableLists();
    scaleAnim = true;
    // Kept aside because Offer overwrites prefabToInstance.
    const AccessoryItemRef current = prefabToInstance;
    engine::Random& random = GetRandom();
    // An item for sale is handed out only once it is bought, whichever list it is in.
    auto draw = [&random](const List& list) -> AccessoryItemRef {
        const List offered = Passing(list, &AccessoryItem::PassesPickTest);
        if (offered.empty()) return nullptr;
        return offered[static_cast<std::size_t>(random.Range(0, static_cast<int>(offered.size())))];
    };
    // A refill that leaves nothing to draw from keeps the item the pile has.
    auto offer = [this, &current](const AccessoryItemRef& item) { Offer(item ? item : current); };
    // The list is a copy, so the manager's own stays whole. From {A, B} with A current only B is
    // left, while {A} alone keeps A. If the list holds nothing but copies of A, removing them
    // empties it and the draw falls back to the whole list.
    auto drawOther = [&](List list, const List& whole) {
        if (replaceEquipped && list.size() > 1) Without(list, current);
        offer(draw(list.empty() ? whole : list));
    };
    // This list is the manager's own, so removals last into the next pile's draw: after one pile
    // takes 1 from {1, 2, 3}, the next draws from {2, 3}. The last entry is never removed, so
    // later piles repeat it rather than find nothing.
    auto drawShared = [&](List& shared) {
        if (replaceEquipped && shared.size() > 1) Without(shared, current);
        const AccessoryItemRef drawn = draw(shared);
        offer(drawn);
        // Several piles of one category refilled together show different items.
        if (!replaceEquipped && shared.size() > 1) Without(shared, drawn);
    };
    // A paired pile copies what its partner offers at this moment instead of drawing, so the order
    // in which the two are refilled matters.
    auto drawPair = [&](List list) {
        if (replaceEquipped && list.size() > 1) Without(list, current);
        const Accessory* partner = pairWith ? pairWith->GetComponent<Accessory>() : nullptr;
        offer(partner ? partner->prefabToInstance : draw(list));
    };

    switch (menuToOpen) {
        case Category::kOutfits:
            drawOther(manager->unlockedClothes, manager->unlockedClothes);
            break;
        case Category::kOutfitsSecond:
            drawOther(manager->vipClothes, manager->vipClothes);
            break;
        case Category::kHatsSecond:
            drawOther(manager->vipHats, manager->vipHats);
            break;
        case Category::kGlassesSecond:
            drawOther(manager->vipGlasses, manager->vipGlasses);
            break;
        case Category::kHats:
            drawShared(manager->unlockedHats);
            break;
        case Category::kGlasses:
            drawShared(manager->unlockedGlasses);
            break;
        case Category::kMasks:
            drawShared(manager->unlockedMasks);
            break;
        case Category::kNecklaces:
            drawOther(manager->necklaceAccessories, manager->necklaceAccessories);
            break;
        case Category::kScarves:
            drawOther(manager->scarfAccessories, manager->scarfAccessories);
            break;
        case Category::kEarrings:
            drawPair(Passing(manager->earringAccessories, &AccessoryItem::PassesRefillTest));
            break;
        case Category::kEarringsSecond:
            drawPair(manager->vipEarrings);
            break;
        case Category::kBraids: {
            const List braids = Passing(manager->braidAccessories, &AccessoryItem::PassesRefillTest);
            drawOther(braids, braids);
            break;
        }
        // An unknown category keeps the item it has.
        default:
            break;
    }
}

// Creates the live item under the pointer and marks it as held. The accessoryPrefab field refers
// to that live object; the template it is made from is prefabToInstance->prefab.
void Accessory::AccessoryInstancing(bool calledFromMenu) {
    GameManager* manager = GameManager::Instance();
    // One item in the hand at a time, whichever finger holds it.
    if (!prefabToInstance || !prefabToInstance->prefab || !manager || manager->draggedItem) return;
    if (engine::SceneObject* old = accessoryPrefab.Get()) {
        if (auto* item = old->GetComponent<AccessoryPrefab>(); item && item->isBeingDragged) return;
    }
    const engine::Vector3 screen = Pointer::Position(GetApp().input);
    engine::Vector3 at = ToolPointer::WorldPosition(GetScene(), screen);
    // The item is placed in the plane z = 0 whatever depth the conversion gives.
    at.z = 0;
    engine::SceneObject& object = GetScene().Instantiate(*prefabToInstance->prefab, at, engine::Quaternion::Identity());
    object.transform.SetLocalScale(prefabToInstance->prefabScaleOffset);
    accessoryPrefab = object;
    auto* item = object.GetComponent<AccessoryPrefab>();
    if (!SALON_CHECK(item)) return;
    item->item = prefabToInstance;
    item->originalObject = GetObject();
    item->prefabName = prefabToInstance->id;
    item->isBeingDragged = true;
    item->instancedFromMenu = calledFromMenu;
    item->beginTouch = engine::Vector2(screen);
    item->game = manager->game;
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(true);
    // From here until draggedItem is cleared, the other piles refuse to start a drag and Update
    // stops them from catching the pointer.
    manager->draggedItem = object;
    manager->accessoryDragged = true;
    manager->selected = true;
    itemBeingDragged = true;
    sfxDropPlayed = false;
}

void Accessory::ScaleAccessory() {
    if (!prefabToInstance) {
        scaleAnim = false;
        return;
    }
    const engine::Vector3 target = prefabToInstance->scaleOffset;
    const engine::Vector3 scale = GetTransform().LocalScale();
    // Only x is compared. Within 0.1 of the target, or above it, the scale jumps to the exact
    // value and the animation ends.
    if (scale.x > target.x || scale.x >= target.x - 0.1f) {
        GetTransform().SetLocalScale(target);
        scaleAnim = false;
        return;
    }
    // Each step adds a share of the target, so growth is even and not slowing. With target 1 and
    // frames of 0.04 s, t is 0.24: four steps from 0 reach 0.96, and the next call sets 1.
    const float t = std::clamp(6 * GetTime().deltaTime, 0.0f, 1.0f);
    GetTransform().SetLocalScale(scale + target * t);
}

void Accessory::ShowImage(bool shown) {
    ShowObject(GetObject(), shown);
    if (isEarring) {
        ShowObject(earringPlaceLeft, shown);
        ShowObject(earringPlaceRight, shown);
    }
}

void Accessory::AdvanceOutfit() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || !prefabToInstance) return;
    const List& cycle = manager->freeClothingAccessories;
    if (cycle.empty()) return;
    auto at = std::find(cycle.begin(), cycle.end(), prefabToInstance);
    // The last outfit wraps round to the first, and one that is not in the cycle also leads to the
    // first. The end test comes before at + 1, which is not valid on end().
    Offer(at == cycle.end() || at + 1 == cycle.end() ? cycle.front() : *(at + 1));
}

// An item put on makes the pile offer something new: a random draw for accessories, the next
// outfit for clothing dragged from an outfits pile. Clothing taken from the menu leaves the offer
// alone. An item that was not put on returns as the same offer.
void Accessory::ItemReleased(AccessoryPrefab& item, bool wasEquipped) {
    equipped = wasEquipped;
    itemBeingDragged = false;
    if (wasEquipped) {
        if (!isClothing)
            RandomizeItems(true);
        else if (menuToOpen == AccessoryCategory::kOutfits && !item.instancedFromMenu)
            AdvanceOutfit();
        // Clothing lets go of its live object, so the next Update finds no instance and clears
        // equipped.
        if (isClothing) accessoryPrefab.Reset();
    }
    // Starting from zero makes the pile grow back into view.
    GetTransform().SetLocalScale({0, 0, 0});
    scaleAnim = true;
    ShowImage(true);
}

void Accessory::ItemKnockedOff() {
    // A pile already at full size is left alone.
    if (GetTransform().LocalScale().x < objectScale.x) {
        scaleAnim = true;
        ShowImage(true);
    }
}

// --- Pointer ---

void Accessory::OnPointerDown(engine::ui::PointerEvent&) {
    GameManager* manager = GameManager::Instance();
    ClothingMenu* menu = Menu(manager);
    if (!menu) return;
    // A press over the UI only arms menuClicked; OnPointerUp opens a menu only if it finds that
    // flag set.
    if (!manager->IsPointerOverUI())
        menu->CloseClothingMenu();
    else
        menu->menuClicked = true;
}

void Accessory::OnPointerUp(engine::ui::PointerEvent& event) {
    GameManager* manager = GameManager::Instance();
    ClothingMenu* menu = Menu(manager);
    if (!menu) return;
    if (itemBeingDragged || menu->bMenuOpen || manager->draggedItem || !menu->menuClicked || event.dragging) {
        menu->CloseClothingMenu();
    } else {
        if (event.delta.SqrMagnitude() == 0) menu->OpenMenu(menuToOpen);
        menu->GetMenu(GetObject());
        if (auto* facade = GameInterface::Instance())
            facade->CustomAnalyticsLogEvent("openmenu", "accessorymenu", menu->openedMenuName);
    }
    menu->menuClicked = false;
}

void Accessory::OnBeginDrag(engine::ui::PointerEvent&) {
    GameManager* manager = GameManager::Instance();
    // A second finger, an item in the hand or an earlier selection each stop the drag before the
    // pile is hidden.
    if (!manager || manager->touchCount > 1 || manager->draggedItem || manager->selected) return;
    if (ClothingMenu* menu = Menu(manager)) menu->CloseClothingMenu();
    manager->selected = true;
    ShowImage(false);
    GetTransform().SetLocalScale({0, 0, 0});
    AccessoryInstancing(false);
}

void Accessory::OnDrag(engine::ui::PointerEvent&) {
    // The live item follows the finger by itself.
}

void Accessory::OnEndDrag(engine::ui::PointerEvent&) {
    // The live item decides on its release whether it was put on.
}

// --- Every frame ---

void Accessory::Update() {
    const GameManager* manager = GameManager::Instance();
    // Looked up afresh every frame, since the live object can be destroyed between frames.
    auto* instance = accessoryPrefab ? accessoryPrefab->GetComponent<AccessoryPrefab>() : nullptr;
    if (isClothing && !instance) equipped = false;
    // An item taken away with the customer (or by the back key) leaves no hidden pile behind.
    if (auto* own = GetComponent<engine::ui::Image>(); !instance && own && !own->IsEnabled()) {
        ShowImage(true);
        scaleAnim = true;
    }
    const bool free = !manager || !manager->draggedItem;
    // While an item is in the hand the pile lets the pointer through to what lies behind it.
    if (auto* image = GetComponent<engine::ui::Image>()) image->raycastTarget = free;
    for (const auto& picture : {earringPlaceLeft, earringPlaceRight})
        if (auto* image = picture ? picture->GetComponent<engine::ui::Image>() : nullptr) image->raycastTarget = free;
    if (scaleAnim) ScaleAccessory();
    if (auto* rect = GetComponent<engine::ui::RectTransform>(); rect && prefabToInstance)
        rect->pivot = prefabToInstance->pivotOffset;

    // Taken from the live item, so the flag also clears when that object disappears in the middle
    // of a drag.
    itemBeingDragged = instance && instance->isBeingDragged;
    // The sound plays once per item: AccessoryInstancing resets sfxDropPlayed, and it is set here
    // even when there is no source or sound to play.
    if (instance && !itemBeingDragged && !sfxDropPlayed && instance->isOverCharacter) {
        if (auto* source = manager && manager->soundEffect ? manager->soundEffect.Get() : nullptr; source && dropSound)
            source->PlayOneShot(dropSound);
        sfxDropPlayed = true;
    }
}

}  // namespace game
