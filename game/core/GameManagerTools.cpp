// The game manager's side of the salon tools: what it asks of every tool on the
// `game` object when a customer sits down, leaves, or the back key puts things away.
#include <vector>

#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/photo/PhotoBGSelector.h"
#include "game/tools/Bubbles.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/SalonTool.h"
#include "game/tools/ShavingCream.h"
#include "game/tools/ToolInHand.h"
#include "game/tools/ToolSwipe.h"
#include "game/tools/hairGel.h"
#include "game/tools/toolSelector.h"

namespace game {

// Collects the tools afresh on each call, so the loops below hold no stale list; without a `game`
// object the list is empty and they do nothing.
std::vector<SalonTool*> GameManager::Tools() const {
    std::vector<SalonTool*> tools;
    if (game) game->GetComponents(tools);
    return tools;
}

// Overwrites the customer references the tools hold, so it has to run again for each customer who
// sits down. A missing bar, component or `game` object skips only the steps that need it.
void GameManager::WireToolsTo(engine::SceneObject& customer) {
    // The swipe gets the customer's bone object, while the tools further down get the customer
    // itself under the same field name.
    if (engine::SceneObject* bar = contentScroll.Get())
        if (auto* swipe = bar->GetComponent<ToolSwipe>())
            if (const auto* character = customer.GetComponent<CharacterScript>())
                swipe->characterSpine = character->boneGO;
    if (auto* current = game ? game->GetComponent<CurrentTool>() : nullptr) current->characterPrefab = customer;
    for (SalonTool* tool : Tools()) tool->characterSpine = customer;
    // The sprays use the customer's own emitters, so the foam stays on its head.
    if (const auto* character = customer.GetComponent<CharacterScript>(); character && game) {
        if (auto* shampoo = game->GetComponent<Bubbles>()) {
            shampoo->bubbleParticles = character->bubbles;
            shampoo->character = customer;
        }
        if (auto* cream = game->GetComponent<ShavingCream>()) {
            cream->shavingCreamParticles = character->shavingCream;
            cream->character = customer;
        }
        if (auto* gel = game->GetComponent<hairGel>()) {
            gel->gelParticles = character->hairGel;
            gel->character = customer;
        }
    }
    if (auto* backdrops = game ? game->GetComponent<PhotoBGSelector>() : nullptr) backdrops->characterSpine = customer;
}

void GameManager::ResetToolProgression() {
    for (SalonTool* tool : Tools()) tool->ResetProgress();
}

// An open backdrop menu counts as well as a tool in hand, matching the two things PutToolsAway
// closes.
bool GameManager::ToolOrMenuOpen() const {
    const auto* backdrops = game ? game->GetComponent<PhotoBGSelector>() : nullptr;
    return ToolInHand(game.Get()) != nullptr || (backdrops && backdrops->bMenuOpen);
}

void GameManager::PutToolsAway() {
    if (auto* backdrops = game ? game->GetComponent<PhotoBGSelector>() : nullptr) backdrops->CloseBGMenu();
    // With a selector present, putting the tool away is left to it alone. The direct switch-off
    // below is the fallback for a `game` object without one, hence the early return.
    if (auto* selector = game ? game->GetComponent<toolSelector>() : nullptr) {
        selector->DeselectTool();
        return;
    }
    for (SalonTool* tool : Tools()) tool->SetEnabled(false);
}

}  // namespace game
