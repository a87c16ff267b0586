// AccessoryBar: the editing screen's accessory bar and its menus. The bar (two
// columns on the right, opened and closed by the "Clothing" button) holds one
// pile per category and the two hair-colour buttons; the menus are panels
// across the top: the two outfit menus, the seven pickers, the second glasses
// picker and the two colour pickers. The ClothingMenu that runs them goes on
// the tool root. Reads the accessory catalogue first.
#pragma once

#include "engine/SceneObject.h"
#include "game/core/GameManager.h"

namespace content {

inline constexpr const char* kAccessoryBarName = "AccessoryBar";

// Builds the bar on the editing screen `screen`; `clothingButton` toggles it.
void BuildAccessoryBar(engine::SceneObject& screen, engine::SceneObject& clothingButton, game::GameManager& manager);

}  // namespace content
