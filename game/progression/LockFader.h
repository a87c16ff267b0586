// LockFader: on the game manager's object, keeps activeMenu: the open accessory
// menu whose images the entries re-tint once they are usable (the colour picker
// when it is open, else the first open accessory menu). The clothing menu hands
// it those menus when it is built.
#pragma once

#include <vector>

#include "engine/Scene.h"

namespace game {

class LockFader : public engine::Component {
public:
    engine::Handle<engine::SceneObject> activeMenu;
    engine::Handle<engine::SceneObject> colorPickerMenu;
    std::vector<engine::Handle<engine::SceneObject>> accessoryMenus;

    void Update() override;
};

}  // namespace game
