// The game manager's side of the salon tools: what it asks of every tool on the
// `game` object when a customer sits down, leaves, or the back key puts things away.
#include <vector>

#include "game/core/GameManager.h"
#include "game/tools/SalonTool.h"

namespace game {

std::vector<SalonTool*> GameManager::Tools() const {
    std::vector<SalonTool*> tools;
    if (game) game->GetComponents(tools);
    return tools;
}

void GameManager::WireToolsTo(engine::SceneObject& customer) {
    for (SalonTool* tool : Tools()) tool->characterSpine = customer;
}

void GameManager::ResetToolProgression() {
    for (SalonTool* tool : Tools()) tool->ResetProgress();
}

bool GameManager::ToolOrMenuOpen() const {
    for (const SalonTool* tool : Tools())
        if (tool->IsEnabled()) return true;
    return false;
}

void GameManager::PutToolsAway() {
    for (SalonTool* tool : Tools()) tool->SetEnabled(false);
}

}  // namespace game
