/*
 * Ties the promotion rotation to a panel on screen and to the show/hide hook of the game
 * interface. A call through the hook only sets an animator flag; the panel itself changes in Show,
 * Hide and OnOpenClicked. Show copies the current app's address and key into the dialog, and a tap
 * uses up that copy, so it opens the app that was pictured.
 */
#include "game/services/CrossPromoDialog.h"

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "game/services/BackendSystem.h"
#include "game/services/CrossPromo.h"
#include "game/services/GameInterface.h"
#include "platform/web/WebOpener.h"

namespace game {

void CrossPromoDialog::Start() {
    // The hook holds a handle instead of a bare pointer, so a call that comes after the dialog is
    // gone does nothing.
    if (auto* facade = GameInterface::Instance())
        facade->crossPromoDialog = [self = engine::Handle<CrossPromoDialog>(this)](bool show) {
            if (!self) return;
            show ? self->ShowAnimated() : self->HideAnimated();
        };
}

void CrossPromoDialog::OnDestroy() {
    // Emptying the hook lets GameInterface see that there is no dialog and log it, instead of
    // calling into a destroyed one.
    if (!doNotClear)
        if (auto* facade = GameInterface::Instance()) facade->crossPromoDialog = nullptr;
    Singleton::OnDestroy();
}

void CrossPromoDialog::SetShowFlag(bool show) {
    auto* animator = GetObject().GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Warning("CrossPromo: the dialog has no animator; it cannot be shown or hidden");
        return;
    }
    animator->SetBool(kShowFlag, show);
}

void CrossPromoDialog::ShowAnimated() { SetShowFlag(true); }

void CrossPromoDialog::HideAnimated() { SetShowFlag(false); }

bool CrossPromoDialog::IsAvailable() const {
    auto* promo = CrossPromo::Instance();
    return promo && promo->IsAvailable();
}

bool CrossPromoDialog::Show() {
    // An open panel refuses a second Show, so a repeated animation event neither swaps the address
    // nor logs another "crosspromo_show".
    if (!IsAvailable() || !bg_cover || bg_cover->ActiveSelf()) return false;
    auto* promo = CrossPromo::Instance();
    // Without its own icon the dialog would picture one app and open another.
    if (!imgIcon || !promo->LoadIcon(*imgIcon)) return false;
    sLandingURL = promo->GetLandingURL();
    sPromoAppID = promo->GetCurrentKey();
    bg_cover->SetActive(true);
    if (auto* backend = BackendSystem::Instance())
        backend->AnalyticsLogEvent("crosspromo_show", "dest_app", sPromoAppID);
    return true;
}

void CrossPromoDialog::Hide() {
    if (bg_cover) bg_cover->SetActive(false);
    sLandingURL.clear();
    if (auto* promo = CrossPromo::Instance()) promo->PreloadNext();
}

void CrossPromoDialog::OnOpenClicked() {
    engine::Log::Info("CrossPromo: open [{}]", sLandingURL);
    // The panel closes before any check, so a tap dismisses it even when there is no address to
    // open.
    if (bg_cover) bg_cover->SetActive(false);
    if (sLandingURL.empty()) return;
    // Both members are emptied as they are read, so a second tap finds no address and stops at the
    // check above.
    std::string address = std::exchange(sLandingURL, {});
    std::string app = std::exchange(sPromoAppID, {});
    if (!platform::web::WebOpener::IsOpenable(address)) {
        engine::Log::Warning("CrossPromo: the page of [{}] is not an http or https address; not opened", app);
        return;
    }
    // Logged before the gate is answered: "crosspromo_click" counts taps on openable addresses,
    // not pages opened.
    if (auto* backend = BackendSystem::Instance()) backend->AnalyticsLogEvent("crosspromo_click", "dest_app", app);
    if (auto* facade = GameInterface::Instance()) facade->OpenThroughGate(address);
}

}  // namespace game
