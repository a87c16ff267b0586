/*
 * Switches the pop-up panels of the accessory bar and hands the chosen item to the pile that asked
 * for it. GetMenu stores the pile, OpenMenu shows the panel for a category code, and
 * ClothingSelected or AccessorySelected offers the item to that pile and closes the menu. Colour
 * choices take a separate path through two flags and CloseColorPicker. Update watches for presses
 * outside the open panels, then recomputes bMenuOpen from the panels and menuOpened, the state
 * that the other methods share.
 */
#include "game/accessories/ClothingMenu.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/accessories/Accessory.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/ToolPointer.h"
#include "game/tools/toolSelector.h"

namespace game {

namespace {

namespace Category = AccessoryCategory;

bool Shown(const engine::SceneObject* panel) { return panel && panel->ActiveSelf(); }

// Accepts null, so an unassigned panel is skipped, and calls SetActive just when the state really
// changes.
void Show(engine::SceneObject* panel, bool shown) {
    if (panel && panel->ActiveSelf() != shown) panel->SetActive(shown);
}

void Scroll(engine::SceneObject* panel, float position) {
    if (auto* view = panel ? panel->GetComponent<engine::ui::ScrollRect>() : nullptr)
        view->SetHorizontalNormalizedPosition(position);
}

// Codes without a name give null, and OpenMenu then leaves openedMenuName as it was.
const char* MenuName(std::int32_t code) {
    switch (code) {
        case Category::kOutfits:
            return "freeClothing";
        case Category::kOutfitsSecond:
            return "vipClothing";
        case Category::kHairColor:
            return "colorPicker";
        case Category::kHighlightColor:
            return "colorHighlightPicker";
        case Category::kHats:
            return "hats";
        case Category::kNecklaces:
            return "necklaces";
        case Category::kScarves:
            return "scarves";
        case Category::kEarrings:
            return "earrings";
        case Category::kBraids:
            return "braidAccessories";
        case Category::kGlasses:
            return "freeGlasses";
        case Category::kGlassesSecond:
            return "vipGlasses";
        case Category::kMasks:
            return "masks";
        default:
            return nullptr;
    }
}

}  // namespace

// The order is a contract with AccessorySelected, whose item lists are matched to these panels by
// index. The second glasses picker sits at index 5, ahead of accessoryPickerMenu6 at index 6. Null
// entries stay in the array so that the later indices don't shift.
std::array<engine::SceneObject*, 8> ClothingMenu::Pickers() const {
    return {accessoryPickerMenu1.Get(), accessoryPickerMenu2.Get(), accessoryPickerMenu3.Get(),
            accessoryPickerMenu4.Get(), accessoryPickerMenu5.Get(), accessoryPickerMenuVIPGlasses.Get(),
            accessoryPickerMenu6.Get(), accessoryPickerMenu7.Get()};
}

bool ClothingMenu::AnyPickerShown() const {
    for (engine::SceneObject* picker : Pickers())
        if (Shown(picker)) return true;
    return false;
}

bool ClothingMenu::AnyMenuShown() const {
    return Shown(clothingMenu1.Get()) || Shown(clothingMenu2.Get()) || AnyPickerShown();
}

void ClothingMenu::OpenMenu(std::int32_t code) {
    for (const auto& panel : accessoryMenus)
        if (panel.Get() != coinUnlockDialog.Get()) Scroll(panel.Get(), 0);
    engine::SceneObject* root = game.Get();
    if (auto* selector = root ? root->GetComponent<toolSelector>() : nullptr) selector->DeselectTool();
    if (const GameManager* manager = GameManager::Instance(); manager && manager->soundEffect) {
        if (auto* source = manager->soundEffect.Get(); source && menuSound) source->PlayOneShot(menuSound);
    }
    // A second tap while a menu is open only closes it.
    if (menuOpened != 0) {
        // The code of the second tap is ignored: tapping hats while glasses are open closes the
        // glasses, and hats need one more tap.
        CloseClothingMenu();
        return;
    }
    menuOpened = code;
    if (const char* name = MenuName(code)) openedMenuName = name;
    switch (code) {
        case Category::kOutfits:
            Show(clothingMenu1.Get(), !Shown(clothingMenu1.Get()));
            Show(clothingMenu2.Get(), false);
            return;
        case Category::kOutfitsSecond: {
            // The state is read before any panel changes, so the toggle works from what the player
            // saw.
            const bool second = Shown(clothingMenu2.Get());
            Show(clothingMenu1.Get(), false);
            Show(clothingMenu2.Get(), !second);
            return;
        }
        case Category::kHairColor:
        case Category::kHighlightColor: {
            if (GameManager* manager = GameManager::Instance()) manager->colorSelected = false;
            if (auto* current = root ? root->GetComponent<CurrentTool>() : nullptr)
                current->currentSelectedTool.Reset();
            if (code == Category::kHairColor) {
                if (colorPickerOpen) {
                    CloseColorPicker();
                } else {
                    Show(colorPickerMenu.Get(), true);
                    colorPickerOpen = true;
                    colorPicker2Open = false;
                }
            } else if (colorPicker2Open) {
                // The flag must be cleared before the call, because CloseColorPicker shows or
                // hides the highlight panel according to it.
                colorPicker2Open = false;
                CloseColorPicker();
            } else {
                colorPicker2Open = true;
                Show(colorPickerMenu.Get(), false);
                colorPickerOpen = false;
            }
            // Serves both codes: opening the hair picker has cleared the flag, which hides the
            // highlight panel, and opening the highlight picker has set it, which shows the panel.
            Show(highlightPickerMenu.Get(), colorPicker2Open);
            return;
        }
        default:
            break;
    }
    engine::SceneObject* picker = nullptr;
    switch (code) {
        case Category::kHats:
            picker = accessoryPickerMenu1.Get();
            break;
        case Category::kNecklaces:
            picker = accessoryPickerMenu2.Get();
            break;
        case Category::kScarves:
            picker = accessoryPickerMenu3.Get();
            break;
        case Category::kEarrings:
            picker = accessoryPickerMenu4.Get();
            break;
        case Category::kBraids:
            picker = accessoryPickerMenu5.Get();
            break;
        case Category::kGlasses:
            picker = accessoryPickerMenu6.Get();
            break;
        case Category::kGlassesSecond:
            picker = accessoryPickerMenuVIPGlasses.Get();
            break;
        case Category::kMasks:
            picker = accessoryPickerMenu7.Get();
            break;
        default:
            return;  // codes without a menu
    }
    // Read once before the loop, which would otherwise change the answer halfway. With hats
    // hidden, toggleOff is false, so the hat picker is shown and the other seven are hidden; with
    // hats already shown, all eight are hidden. A null picker opens nothing but still hides the
    // others.
    const bool toggleOff = Shown(picker);
    for (engine::SceneObject* other : Pickers()) Show(other, !toggleOff && other == picker);
}

// Drops accessoryToChange, so a caller that still needs the pile must fetch it first, as both
// selection methods do. lastMenu is kept, and Update can refill the pile from it.
void ClothingMenu::CloseClothingMenu() {
    menuClicked = false;
    if (bMenuOpen)
        for (engine::SceneObject* clothing : {clothingMenu1.Get(), clothingMenu2.Get()})
            if (Shown(clothing)) {
                Show(clothing, false);
                Scroll(clothing, 0);
            }
    if (AnyPickerShown())
        for (engine::SceneObject* picker : Pickers()) {
            Show(picker, false);
            Scroll(picker, 1);
        }
    menuOpened = 0;
    accessoryToChange.Reset();
}

// The highlight panel follows colorPicker2Open here, so a caller that wants it closed clears that
// flag first.
void ClothingMenu::CloseColorPicker() {
    if (Shown(colorPickerMenu.Get())) {
        Show(colorPickerMenu.Get(), false);
        colorPickerOpen = false;
        Scroll(colorPickerMenu.Get(), 0);
    }
    Show(highlightPickerMenu.Get(), colorPicker2Open);
    menuOpened = 0;
}

void ClothingMenu::OpenColorPicker() {
    Show(colorPickerMenu.Get(), true);
    colorPickerOpen = true;
}

// Stored twice because closing a menu clears accessoryToChange, while lastMenu survives as the
// fallback.
void ClothingMenu::GetMenu(engine::SceneObject& pile) {
    accessoryToChange = pile;
    lastMenu = pile;
}

void ClothingMenu::ClothingSelected(std::int32_t index) {
    const GameManager* manager = GameManager::Instance();
    auto* pile = accessoryToChange ? accessoryToChange->GetComponent<Accessory>() : nullptr;
    if (!manager || !pile) return;
    const auto& outfits = manager->clothingAccessories;
    if (index < 0 || index >= static_cast<std::int32_t>(outfits.size())) {
        engine::Log::Warning("ClothingMenu: no outfit {} among {}", index, outfits.size());
        return;
    }
    pile->Offer(outfits[index]);
    CloseClothingMenu();
}

// The index counts within the first picker found visible, so the same index means a different item
// in each picker. With no picker visible the call does nothing.
void ClothingMenu::AccessorySelected(std::int32_t index) {
    const GameManager* manager = GameManager::Instance();
    auto* pile = accessoryToChange ? accessoryToChange->GetComponent<Accessory>() : nullptr;
    if (!manager || !pile) return;
    // Must stay parallel to Pickers(): entry i holds the items of picker i. Both glasses pickers,
    // at indices 5 and 6, draw on the same list.
    const std::array<const std::vector<AccessoryItemRef>*, 8> lists = {
        &manager->hatAccessories,     &manager->necklaceAccessories, &manager->scarfAccessories,
        &manager->earringAccessories, &manager->braidAccessories,    &manager->glassesAccessories,
        &manager->glassesAccessories, &manager->maskAccessories};
    const auto pickers = Pickers();
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        if (!Shown(pickers[i])) continue;
        const auto& list = *lists[i];
        if (index < 0 || index >= static_cast<std::int32_t>(list.size())) {
            engine::Log::Warning("ClothingMenu: no item {} among {} in {}", index, list.size(), pickers[i]->name);
            return;
        }
        const AccessoryItemRef& item = list[index];
        // A priced item not bought yet changes nothing; the menu stays open.
        if (!item || !item->PassesPickTest()) return;
        pile->Offer(item);
        pile->GetTransform().SetLocalScale({0, 0, 0});
        pile->scaleAnim = true;
        CloseClothingMenu();
        return;
    }
}

void ClothingMenu::ColorSelected(std::int32_t index) {
    // The flag tells which picker the swatch belongs to. It is cleared before CloseColorPicker,
    // which would otherwise show the highlight panel again.
    if (colorPicker2Open) {
        chosenHighlightColor = index;
        colorPicker2Open = false;
    } else {
        chosenHairColor = index;
    }
    CloseColorPicker();
}

// A panel without a RectTransform counts as pressed outside. A press outside the coin dialog
// closes nothing by itself, whereas a press outside another panel closes the dialog together with
// the menus.
void ClothingMenu::HideIfClickedOutside(engine::SceneObject& panel) {
    if (!panel.ActiveSelf()) return;
    const auto* rect = panel.GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 screen(Pointer::Position(GetApp().input));
    if (rect && rect->ScreenRect().Contains(screen)) return;
    if (&panel == coinUnlockDialog.Get()) return;
    Show(coinUnlockDialog.Get(), false);
    CloseClothingMenu();
}

void ClothingMenu::Update() {
    const GameManager* manager = GameManager::Instance();
    // bMenuOpen still holds the value of the previous Update here, so if no menu was open then, a
    // press in this frame is not tested against a menu opened since. The panels are rechecked for
    // being active inside the loop, because one hit can close the rest.
    if (bMenuOpen && ToolPointer::Pressed(GetApp().input) && manager && manager->IsPointerOverUI()) {
        for (const auto& panel : accessoryMenus)
            if (engine::SceneObject* shown = panel.Get(); shown && shown->ActiveSelf()) HideIfClickedOutside(*shown);
    }
    bMenuOpen = Shown(clothingMenu1.Get()) || Shown(clothingMenu2.Get()) || menuOpened != 0;
    if (!bMenuOpen) return;
    // Refills the pile while a menu is open, so a choice still has a target after a close has
    // cleared the handle.
    if (!accessoryToChange && lastMenu) accessoryToChange = lastMenu;
}

}  // namespace game
