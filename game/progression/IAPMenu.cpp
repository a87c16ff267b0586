/*
 * Keeps the badges and buttons of a menu entry in step with two flags that ProgressionLock
 * maintains: isUnlockableByCoins marks a priced entry, isUnlocked a usable one. Awake finds the
 * badges, Start remembers their scales, and Update redraws from the flags every frame, so other
 * code only has to change the flags. Unlock takes no coins itself: it fills the shared coin dialog
 * and leaves this entry in ProgressionSystem::itemToBuy, where PurchaseItem picks it up.
 */
#include "game/progression/IAPMenu.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/progression/LockFader.h"
#include "game/progression/ProgressionLock.h"
#include "game/progression/ProgressionSystem.h"

namespace game {

namespace {

// Update comes through here every frame, so SetActive is called only when the state really
// changes.
void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void MakeInteractable(const engine::Handle<engine::SceneObject>& object) {
    if (auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr) button->interactable = true;
}

engine::ui::Image* FirstChildImage(const engine::SceneObject* object) {
    if (!object || object->transform.ChildCount() == 0) return nullptr;
    return object->transform.GetChild(0)->GetObject().GetComponent<engine::ui::Image>();
}

const LockFader* FindFader() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GetComponent<LockFader>() : nullptr;
}

}  // namespace

// The first link that is set decides, in the order template, character, background.
// ProgressionLock takes an empty name as nothing to look up and leaves the entry free.
std::string IAPMenu::LookupName() const {
    if (unlocksThisPrefab) return unlocksThisPrefab->name;
    if (unlocksThisCharacter) return unlocksThisCharacter->name;
    const auto* background = FirstChildImage(unlocksThisPhotobackground.Get());
    return background && background->sprite ? background->sprite->name : std::string{};
}

void IAPMenu::Awake() {
    // The search by name runs only when both badges are unset; if just one is set, the other stays
    // empty and the steps that use it are skipped.
    if (!adImage && !purchaseImage) {
        if (engine::Transform* badge = GetTransform().Find("adButton")) adImage = badge->GetObject();
        if (engine::Transform* badge = GetTransform().Find("lock")) purchaseImage = badge->GetObject();
    }
    if (isUnlocked) {
        ShowBadges(false);
        MakeInteractable(unlocksThisCharacter);
        MakeInteractable(unlocksThisPhotobackground);
    }
}

void IAPMenu::Start() {
    // Update writes these scales back while the entry is locked, so they have to be taken before
    // it first runs.
    if (adImage) adImageBaseScale = adImage->transform.LocalScale();
    if (purchaseImage) purImageBaseScale = purchaseImage->transform.LocalScale();
    if (!GetObject().ActiveInHierarchy()) menuAppeared = false;
}

void IAPMenu::Update() {
    if (characterUnlock) {
        MakeInteractable(unlocksThisCharacter);
        Show(purchaseImage, false);
    }
    // A menu that opens shows its usable entries at full strength.
    const auto* fader = locksTurnedOff && !menuAppeared ? FindFader() : nullptr;
    // menuAppeared is set only once an open menu was found, so until then this is tried again
    // every frame, and afterwards the images' alpha is left alone. The whole open menu is tinted,
    // not just this entry.
    if (fader && fader->activeMenu) {
        std::vector<engine::ui::Image*> images;
        fader->activeMenu->GetComponentsInChildren(images);
        for (engine::ui::Image* image : images) image->color.a = 1;
        menuAppeared = true;
    }
    // Clearing isUnlocked alone has no lasting effect: unless isUnlockableByCoins is set as well,
    // this branch raises it again on the next frame.
    if (!isUnlockableByCoins) {
        isUnlocked = true;
        ShowBadges(false);
        locksTurnedOff = true;
        return;
    }
    if (!isUnlocked) {
        ShowBadges(true);
        const auto* lock = GetComponent<ProgressionLock>();
        if (auto* price = purchaseImage ? purchaseImage->GetComponentInChildren<engine::ui::Text>(true) : nullptr) {
            // An entry without a ProgressionLock shows a price of 0.
            const std::string text = std::to_string(lock ? lock->itemPrice : 0);
            if (price->text != text) price->text = text;
        }
        if (adImage) adImage->transform.SetLocalScale(adImageBaseScale);
        if (purchaseImage) purchaseImage->transform.SetLocalScale(purImageBaseScale);
        return;
    }
    // Only a priced entry that has been bought gets this far.
    ShowBadges(false);
    locksTurnedOff = true;
    if (auto* panel = panelGO ? panelGO->GetComponent<engine::ui::Image>() : nullptr) panel->raycastTarget = false;
    MakeInteractable(unlocksThisCharacter);
}

void IAPMenu::ShowBadges(bool lockShown) {
    Show(adImage, false);
    Show(purchaseImage, lockShown);
}

void IAPMenu::Unlock() {
    ProgressionSystem* progression = ProgressionSystem::Find();
    GameManager* manager = GameManager::Instance();
    const auto* lock = GetComponent<ProgressionLock>();
    // An entry that is already usable or has no price ends quietly here, so the price below is
    // above zero.
    if (!progression || !manager || !lock || isUnlocked || lock->itemPrice <= 0) return;
    const std::int32_t price = lock->itemPrice;
    // This only decides whether the dialog opens; PurchaseItem compares the coins again before it
    // takes any.
    if (progression->playerCoin < price) {
        ProgressionSystem::PlayMessage(manager->noCoinsMessage);
        return;
    }
    engine::SceneObject* dialog = manager->coinPurchaseUI.Get();
    if (!dialog) {
        engine::Log::Warning("Progression: there is no coin dialog to buy {} with", GetObject().name);
        return;
    }
    const engine::ui::Image* picture = unlocksThisPhotobackground ? FirstChildImage(unlocksThisPhotobackground.Get())
                                                                  : GetComponent<engine::ui::Image>();
    // The dialog's children are addressed by position, child 2 for the picture and child 0 for the
    // question, so reordering them breaks this. The dialog is shared, so a missing picture clears
    // the one left by the entry before.
    if (dialog->transform.ChildCount() > 2)
        if (auto* shown = dialog->transform.GetChild(2)->GetObject().GetComponent<engine::ui::Image>())
            shown->sprite = picture ? picture->sprite : nullptr;
    if (dialog->transform.ChildCount() > 0)
        if (auto* question = dialog->transform.GetChild(0)->GetObject().GetComponentInChildren<engine::ui::Text>(true))
            question->text = fmt::format(kBuyQuestion, price);
    // PurchaseItem does nothing while this is empty, so it is set before the dialog is shown.
    progression->itemToBuy = GetObject();
    dialog->SetActive(true);
    engine::Log::Info("coin purchase ui");
}

}  // namespace game
