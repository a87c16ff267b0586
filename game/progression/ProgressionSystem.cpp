#include "game/progression/ProgressionSystem.h"

#include "game/core/GameManager.h"

namespace game {

ProgressionSystem* ProgressionSystem::Of(const GameManager* manager) {
    return manager ? manager->GetComponent<ProgressionSystem>() : nullptr;
}

ProgressionSystem* ProgressionSystem::Find() { return Of(GameManager::Instance()); }

}  // namespace game
