/*
 * Holds on to the chosen menu until it is hidden, even if another opens meanwhile, and can pick
 * its successor in the same frame.
 */
#include "game/progression/LockFader.h"

namespace game {

void LockFader::Update() {
    if (activeMenu && !activeMenu->ActiveInHierarchy()) activeMenu.Reset();
    if (activeMenu) return;
    if (colorPickerMenu && colorPickerMenu->ActiveInHierarchy()) {
        activeMenu = colorPickerMenu;
        return;
    }
    for (const auto& menu : accessoryMenus)
        if (menu && menu->ActiveInHierarchy()) {
            activeMenu = menu;
            return;
        }
}

}  // namespace game
