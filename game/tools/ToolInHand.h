// ToolInHand: which salon tool is in hand (the tool bar enables at most one).
#pragma once

#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"

namespace game {

class GameManager;
class SalonTool;

// The enabled tool on the tool root (the `game` object), or nullptr.
const SalonTool* ToolInHand(const engine::SceneObject* game);
// Its component name, or null when no tool is in hand.
nlohmann::json ToolInHandState(const GameManager* manager);

}  // namespace game
