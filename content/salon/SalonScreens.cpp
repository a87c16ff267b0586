/*
 * Builds the salon's screens in one fixed order, each builder storing its objects in the game
 * manager. It also makes the loading overlay and provides the grown-up check that guards resets.
 */
#include "content/salon/SalonScreens.h"

#include "content/TextureAssets.h"
#include "content/ui/ScreenAnimations.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/services/GrownUpGate.h"

namespace content {

namespace {

const engine::Color kLoadingShade{0.98f, 0.86f, 0.80f, 0.92f};

}  // namespace

void AskGrownUpThen(engine::Scene& scene, std::function<void()> action) {
    // Looked up at each call, so the gate may be added after the screens are built.
    auto* gate = game::GrownUpGate::Find(scene);
    if (!gate) {
        engine::Log::Warning("Salon: no grown-up gate to ask; nothing is reset");
        return;
    }
    // The action may run long after this returns, so it should capture handles or values, not
    // references to things that may be gone by then.
    gate->Ask(std::move(action));
}

void BuildLoadingOverlay(engine::Scene& scene, game::GameManager& manager) {
    // Order 800 puts the overlay above the other screens and the progression's canvases, which end
    // at 62.
    engine::SceneObject& overlay = RootCanvas(scene, "LoadingUI", kLoadingOrder);
    auto& shade = Place(overlay, "Shade", {0.5f, 0.5f}, {}, {});
    shade.StretchToParent();
    shade.GetObject().AddComponent<engine::ui::Image>().color = kLoadingShade;
    auto& spinner = Place(overlay, "Spinner", {0.5f, 0.5f}, {}, {200, 200}).GetObject();
    spinner.AddComponent<engine::ui::Image>().sprite = LoadSprite(scene.GetApp().GetResources(), "ui/star");
    spinner.AddComponent<engine::Animator>().controller = PulseController();
    manager.loadingUI = overlay;
    overlay.SetActive(false);
}

void BuildScreens(engine::Scene& scene, game::GameManager& manager) {
    BuildEditingScreen(scene, manager);
    // The selector before the menu: the menu reads the last states into its entries as it shows.
    BuildSelector(scene, manager);
    BuildGallery(scene, manager);
    BuildPhotoScreen(scene, manager);
    BuildSettings(scene, manager);
    BuildMainMenu(scene, manager);
    BuildLoadingOverlay(scene, manager);
}

}  // namespace content
