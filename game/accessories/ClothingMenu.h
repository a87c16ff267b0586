// ClothingMenu: the one menu controller of the editing screen, on the tool root.
// It owns the pop-up menus of the accessory bar: two outfit menus, the seven
// accessory pickers (hats, necklaces, scarves, earrings, braid accessories,
// glasses, masks), the second glasses picker and the two hair-colour pickers.
// A tap on a pile opens the menu of the pile's category and remembers the pile;
// a choice gives that pile a new item; a press outside an open menu, a second
// tap, the back key or picking up a tool closes it. One menu is open at a time.
// The colour pickers keep their own flags; CloseClothingMenu leaves them alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"

namespace game {

class ClothingMenu : public engine::Component {
public:
    // Every menu panel (the coin unlock dialog, when it comes, is treated apart).
    std::vector<engine::Handle<engine::SceneObject>> accessoryMenus;
    engine::Handle<engine::SceneObject> clothingMenu1, clothingMenu2;
    engine::Handle<engine::SceneObject> colorPickerMenu, highlightPickerMenu;
    // Hats, necklaces, scarves, earrings, braid accessories, glasses, masks.
    engine::Handle<engine::SceneObject> accessoryPickerMenu1, accessoryPickerMenu2, accessoryPickerMenu3,
        accessoryPickerMenu4, accessoryPickerMenu5, accessoryPickerMenu6, accessoryPickerMenu7;
    engine::Handle<engine::SceneObject> accessoryPickerMenuVIPGlasses;
    engine::Handle<engine::SceneObject> coinUnlockDialog;
    engine::Handle<engine::SceneObject> game;
    // Played on the game manager's effect source when a menu opens or closes.
    engine::AudioClipRef menuSound;
    bool bMenuOpen = false;
    // Category code of the menu opened last, 0 when none.
    std::int32_t menuOpened = 0;
    std::string openedMenuName;
    bool colorPickerOpen = false, colorPicker2Open = false;
    // The colour index chosen last in a colour picker (hair, highlight); -1 none.
    std::int32_t chosenHairColor = -1, chosenHighlightColor = -1;
    // The pile a choice changes, and the pile registered last.
    engine::Handle<engine::SceneObject> accessoryToChange, lastMenu;
    bool menuClicked = false;

    void OpenMenu(std::int32_t code);
    void CloseClothingMenu();
    void CloseColorPicker();
    void OpenColorPicker();
    void GetMenu(engine::SceneObject& pile);
    void ClothingSelected(std::int32_t index);
    void AccessorySelected(std::int32_t index);
    // A colour picker's swatch: remembers the colour for the colouring tools and closes the picker.
    void ColorSelected(std::int32_t index);
    void HideIfClickedOutside(engine::SceneObject& panel);

    // The eight pickers, in the order a choice examines them.
    std::array<engine::SceneObject*, 8> Pickers() const;
    bool AnyPickerShown() const;
    // A clothing menu or a picker is shown.
    bool AnyMenuShown() const;

    void Update() override;
};

}  // namespace game
