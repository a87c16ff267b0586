/*
 * Tells the game services that the home screen was entered, then has the manager load its
 * thumbnail; either may be absent.
 */
#include "game/core/HomeScreenLogOnStart.h"

#include "game/core/GameManager.h"
#include "game/services/GameInterface.h"

namespace game {

void HomeScreenLogOnStart::LogHomeScreenEnter() {
    if (auto* services = GameInterface::Instance()) services->HomeScreenEnter();
    if (auto* manager = GameManager::Instance()) manager->LoadThumbnail();
}

}  // namespace game
