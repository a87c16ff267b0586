/*
 * Puts the selector's current picture on its target and switches the camera button, finding both
 * through the GameManager on each call and doing nothing when a link is missing.
 */
#include "game/photo/ApplyPhotoBG.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/photo/PhotoBGSelector.h"

namespace game {

namespace {

void SetCameraInteractable(bool on) {
    auto* manager = GameManager::Instance();
    if (auto* button =
            manager && manager->cameraTool ? manager->cameraTool->GetComponent<engine::ui::Button>() : nullptr)
        button->interactable = on;
}

}  // namespace

void ApplyPhotoBG::ApplyBG() {
    auto* manager = GameManager::Instance();
    auto* selector = manager && manager->game ? manager->game->GetComponent<PhotoBGSelector>() : nullptr;
    // Shows whatever currentImage holds at this moment, even if the choice changed after the
    // transition began.
    if (selector) PhotoBGSelector::ShowSprite(selector->imageToChange, selector->currentImage);
}

void ApplyPhotoBG::CameraDisable() { SetCameraInteractable(false); }

void ApplyPhotoBG::CameraActivate() { SetCameraInteractable(true); }

}  // namespace game
