/*
 * Switches two lists of scene objects to opposite states, skipping empty handles and objects whose
 * own active flag already matches.
 */
#include "game/progression/rewardUI.h"

namespace game {

namespace {
void ShowAll(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool shown) {
    for (const auto& object : objects)
        if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
}  // namespace

void rewardUI::SetUI(bool adAvailable) {
    ShowAll(adObjectstoActivate, adAvailable);
    ShowAll(noAdObjectsToActivate, !adAvailable);
}

}  // namespace game
