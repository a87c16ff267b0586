// The editing screen over the salon: the back button (to the menu, saving the
// style), the camera (takes a photo of the customer), the clothing button that
// opens and closes the accessory bar, the history buttons down the left side,
// and the tool bar's area along the bottom.
#include "content/TextureAssets.h"
#include "content/accessories/AccessoryBar.h"
#include "content/history/HistoryButtons.h"
#include "content/salon/SalonScreens.h"
#include "content/ui/BannerClearance.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerListeners.h"

namespace content {

namespace {

const engine::Color kBackTint{1.0f, 0.78f, 0.36f, 1};
const engine::Color kPhotoTint{0.40f, 0.80f, 0.95f, 1};
const engine::Color kClothingTint{0.90f, 0.60f, 0.95f, 1};
const engine::Color kToolBarTint{1.0f, 0.96f, 0.93f, 0.85f};

// Tells the game manager when the pointer is over the back button: a tool must
// not act on a press meant for leaving.
class BackButtonHover : public engine::Component,
                        public engine::ui::PointerEnterListener,
                        public engine::ui::PointerExitListener {
public:
    void OnPointerEnter(engine::ui::PointerEvent&) override { Set(true); }
    void OnPointerExit(engine::ui::PointerEvent&) override { Set(false); }

private:
    static void Set(bool over) {
        if (auto* manager = game::GameManager::Instance()) manager->IsPointerOverBackButton(over);
    }
};

}  // namespace

void BuildEditingScreen(engine::Scene& scene, game::GameManager& manager) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    const engine::SpriteRef round = LoadSprite(resources, "ui/button_round");
    engine::SceneObject& screen = RootCanvas(scene, "GameCanvas", kEditingScreenOrder);

    auto& back =
        IconButton(screen, "Back", {0, 1}, {90, -90}, {130, 130}, round, kBackTint, LoadSprite(resources, "ui/back"));
    back.GetObject().AddComponent<BackButtonHover>();
    OnClick(back, [](game::GameManager& m) {
        if (!m.isLoading) m.BackButton();
    });
    manager.backFromPlaying = back.GetObject();

    auto& photo = IconButton(screen, "Photo", {1, 1}, {-90, -90}, {130, 130}, round, kPhotoTint,
                             LoadSprite(resources, "ui/camera"));
    OnClick(photo, [](game::GameManager& m) {
        if (!m.isLoading && m.character) m.CameraClick();
    });
    manager.cameraTool = photo.GetObject();
    auto& clothing = IconButton(screen, "Clothing", {1, 0.5f}, {-90, -50}, {130, 130}, round, kClothingTint,
                                LoadSprite(resources, "ui/menu_clothing"));
    BuildAccessoryBar(screen, clothing.GetObject(), manager);  // the piles, the menus; shows the button
    BuildHistoryButtons(screen);

    auto& toolBar = Place(screen, "ToolBar", {0.5f, 0}, {}, {});
    toolBar.anchorMin = {0, 0};
    toolBar.anchorMax = {1, 0};
    toolBar.pivot = {0.5f, 0};
    toolBar.sizeDelta = {0, kToolBarHeight};
    auto& strip = toolBar.GetObject().AddComponent<engine::ui::Image>();
    strip.sprite = LoadSprite(resources, "ui/button_pill");
    strip.color = kToolBarTint;
    toolBar.GetObject().AddComponent<BannerClearance>();

    manager.gameCanvas = screen;
    screen.SetActive(false);
}

}  // namespace content
