/*
 * Finds the first enabled SalonTool among the components of the tool root and gives its name as
 * JSON.
 */
#include "game/tools/ToolInHand.h"

#include <vector>

#include "game/core/GameManager.h"
#include "game/tools/SalonTool.h"

namespace game {

const SalonTool* ToolInHand(const engine::SceneObject* game) {
    if (!game) return nullptr;
    std::vector<SalonTool*> tools;
    game->GetComponents(tools);
    for (const SalonTool* tool : tools)
        if (tool->IsEnabled()) return tool;
    return nullptr;
}

nlohmann::json ToolInHandState(const GameManager* manager) {
    // A missing manager or game object ends as JSON null, the same as no enabled tool.
    const SalonTool* tool = ToolInHand(manager ? manager->game.Get() : nullptr);
    return tool ? nlohmann::json(tool->ToolName()) : nlohmann::json();
}

}  // namespace game
