// The main menu: a big play button in the middle (to the customer selector), the
// continue button with the picture of the last style beside it, and round buttons
// for the gallery and the settings. Each time it shows it reads the last states
// again (HomeScreenLogOnStart).
#include "content/TextureAssets.h"
#include "content/salon/SalonScreens.h"
#include "content/ui/ScreenAnimations.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/core/HomeScreenLogOnStart.h"

namespace content {

namespace {

const engine::Color kPlayGreen{0.36f, 0.82f, 0.42f, 1};
const engine::Color kContinueBlue{0.30f, 0.62f, 0.98f, 1};
const engine::Color kRoundButton{1.0f, 0.78f, 0.36f, 1};

}  // namespace

void BuildMainMenu(engine::Scene& scene, game::GameManager& manager) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    const engine::SpriteRef round = LoadSprite(resources, "ui/button_round");
    engine::SceneObject& menu = RootCanvas(scene, "MainUI", kMainMenuOrder);
    menu.AddComponent<engine::Animator>().controller = MenuIntroController();

    Label(menu, "Title", {0.5f, 1}, {0, -80}, {900, 100}, 64, "Pellory Hair Salon");

    auto& play = IconButton(menu, "Play", {0.5f, 0.5f}, {0, -10}, {300, 300}, round, kPlayGreen,
                            LoadSprite(resources, "ui/play"));
    OnClick(play, [](game::GameManager& m) { m.OpenCharacterSelectorUI(); });

    // Continue: the last style's picture in a frame, with a small play badge.
    auto& resume = ImageButton(menu, "LoadLast", {0.5f, 0.5f}, {340, -10}, {240, 240},
                               LoadSprite(resources, "ui/button_pill"), kContinueBlue);
    auto& photo =
        Place(resume.GetObject(), "Photo", {0.5f, 0.5f}, {}, {206, 206}).GetObject().AddComponent<engine::ui::Image>();
    photo.raycastTarget = false;
    auto& badge =
        Place(resume.GetObject(), "Badge", {1, 0}, {-30, 30}, {90, 90}).GetObject().AddComponent<engine::ui::Image>();
    badge.sprite = LoadSprite(resources, "ui/play");
    badge.raycastTarget = false;
    OnClick(resume, [](game::GameManager& m) {
        if (!m.isLoading) m.LoadLast();
    });
    manager.loadLastButton = resume.GetObject();
    manager.loadLastButtonPhoto = photo.GetObject();
    resume.GetObject().SetActive(false);

    auto& gallery = IconButton(menu, "Gallery", {0, 0}, {110, 200}, {150, 150}, round, kRoundButton,
                               LoadSprite(resources, "ui/gallery"));
    OnClick(gallery, [](game::GameManager& m) { m.OpenPhotoGallery(); });
    auto& settings = IconButton(menu, "Settings", {1, 0}, {-110, 200}, {150, 150}, round, kRoundButton,
                                LoadSprite(resources, "ui/settings"));
    OnClick(settings, [](game::GameManager& m) { m.OpenSettingsUI(); });

    manager.mainUI = menu;
    menu.AddComponent<game::HomeScreenLogOnStart>();
}

}  // namespace content
