// The game manager's side of the salon tools: what it asks of every tool on the
// `game` object when a customer sits down, leaves, or the back key puts things away.
#include <vector>

#include "game/core/GameManager.h"
#include "game/tools/SalonTool.h"

namespace game {

namespace {

std::vector<SalonTool*> ToolsOn(const engine::Handle<engine::SceneObject>& game) {
    std::vector<SalonTool*> tools;
    if (game) game->GetComponents(tools);
    return tools;
}

}  // namespace

void GameManager::WireToolsTo(engine::SceneObject& customer) {
    for (SalonTool* tool : ToolsOn(game)) tool->characterSpine = customer;
}

void GameManager::ResetToolProgression() {
    for (SalonTool* tool : ToolsOn(game)) tool->ResetProgress();
}

bool GameManager::ToolOrMenuOpen() const {
    for (const SalonTool* tool : ToolsOn(game))
        if (tool->IsEnabled()) return true;
    return false;
}

void GameManager::PutToolsAway() {
    for (SalonTool* tool : ToolsOn(game)) tool->SetEnabled(false);
}

}  // namespace game
