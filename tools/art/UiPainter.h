// UiPainter: the game's UI sprites (buttons, screen icons, the level bar, the
// coin, a tool icon for every salon tool and the clothing and accessory menu
// icons), painted with the Canvas into textures. Icons are 128x128 on a clear
// background with a dark outline; the round and pill buttons are white with
// soft shading so the UI's colour tint decides their colour. Deterministic.
#pragma once

#include <string>
#include <vector>

#include "engine/Texture.h"

namespace art {

// Every UI sprite's name: its file is ui/NAME.png under the generated folder.
std::vector<std::string> UiSpriteNames();
// The sprite of that name; an unknown name gives an empty texture.
engine::Texture PaintUiSprite(const std::string& name);

}  // namespace art
