/*
 * Takes a chosen backdrop to the screen in two steps. SelectPhotoBG stores it in currentImage,
 * fires the animator and shows it on animatedBG; Update puts it on imageToChange later, once
 * changeImg is set and the curtain is large enough. Update reads currentImage only at the swap, so
 * a second choice made before then wins. ClearBackdrop skips the transition and writes its targets
 * directly.
 */
#include "game/photo/PhotoBGSelector.h"

#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/progression/IAPMenu.h"
#include "game/progression/ProgressionSystem.h"
#include "game/services/GameInterface.h"

namespace game {

void PhotoBGSelector::ShowSprite(const engine::Handle<engine::SceneObject>& target, const engine::SpriteRef& sprite) {
    if (!target) return;
    if (auto* image = target->GetComponent<engine::ui::Image>()) image->sprite = sprite;
    if (auto* renderer = target->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

void PhotoBGSelector::OpenBGMenu() {
    if (BGMenu) BGMenu->SetActive(true);
}

bool PhotoBGSelector::IsUnlocked(std::int32_t photoBG) const {
    // The negative test comes before the cast, which would turn -1 into a huge index. A missing
    // button counts as locked.
    if (photoBG < 0 || static_cast<std::size_t>(photoBG) >= imageButtons.size() || !imageButtons[photoBG]) return false;
    const auto* menu = imageButtons[photoBG]->GetComponent<IAPMenu>();
    return !menu || menu->isUnlocked;
}

void PhotoBGSelector::SelectPhotoBG(std::int32_t photoBG) {
    engine::Log::Info("{} BG selected", photoBG);
    // IsUnlocked checks only against imageButtons, so images, which may be shorter, needs its own
    // bound.
    if (IsUnlocked(photoBG) && static_cast<std::size_t>(photoBG) < images.size()) {
        auto* manager = GameManager::Instance();
        if (auto* effects = manager ? manager->GetComponent<engine::AudioSource>() : nullptr;
            effects && manager->toggleSound)
            effects->PlayOneShot(sound);
        if (auto* animator = photoboothAnimator ? photoboothAnimator->GetComponent<engine::Animator>() : nullptr)
            animator->SetTrigger("changeBG");
        prevImage = currentImage = images[photoBG];
        ShowSprite(animatedBG, currentImage);
        if (auto* services = GameInterface::Instance())
            services->CustomAnalyticsLogEvent("selectPhotoBG", "photobgID", photoBG);
        if (auto* progression = ProgressionSystem::Of(manager); progression && !progression->bgXpExhausted) {
            progression->currentXp += 1;
            progression->bgXpExhausted = true;
        }
    }
    CloseBGMenu();
}

void PhotoBGSelector::CloseBGMenu() {
    if (!BGMenu) return;
    if (BGMenu->ActiveSelf()) BGMenu->SetActive(false);
    // Runs even if the menu was already hidden, so it next opens at the top.
    if (auto* scroll = BGMenu->GetComponentInChildren<engine::ui::ScrollRect>(true))
        scroll->SetVerticalNormalizedPosition(1);
}

void PhotoBGSelector::PosePhoto() {
    if (auto* customer = characterSpine ? characterSpine->GetComponent<CharacterScript>() : nullptr)
        customer->PosePicture();
}

void PhotoBGSelector::ClearBackdrop() {
    currentImage = transparentSprite;
    ShowSprite(bgImage, transparentSprite);
    ShowSprite(imageToChange, transparentSprite);
}

void PhotoBGSelector::Update() {
    // Refreshed before the early return, so it stays current when no swap is pending.
    bMenuOpen = BGMenu && BGMenu->ActiveInHierarchy();
    if (!changeImg || !animatedImage) return;
    auto* renderer = animatedImage->GetComponent<engine::SpriteRenderer>();
    auto* image = animatedImage->GetComponent<engine::ui::Image>();
    if (renderer) renderer->SetEnabled(true);
    if (image) image->SetEnabled(true);
    // Exactly 90 still waits; 90.5 swaps. Until then the curtain is kept enabled each frame.
    if (animatedImage->transform.LocalScale().y <= kSwapScale) return;
    ShowSprite(imageToChange, currentImage);
    if (renderer) renderer->SetEnabled(false);
    if (image) image->SetEnabled(false);
    changeImg = false;
    // A y scale of 0 puts the curtain back below the threshold; left at 95, it would let the next
    // pending swap happen at once.
    animatedImage->transform.SetLocalScale({100, 0, 0});
}

}  // namespace game
