/*
 * Registers the scene builders and assembles the loading screen in code. The loader scene's
 * builder makes a camera and a canvas with splash, progress bar and privacy popup, and stores
 * their objects in the Loader component, which also receives the end-of-logo, link and play
 * events. The lasting layer (services, grown-up gate, cross promotion) is requested by both scene
 * builders, since either scene can be the first one opened.
 */
#include "content/loader/LoaderScene.h"

#include <string>

#include "content/TextureAssets.h"
#include "content/salon/SalonScene.h"
#include "content/services/CrossPromoPanel.h"
#include "content/services/GrownUpGatePanel.h"
#include "content/services/ServicesObject.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/services/BackendSystem.h"
#include "game/services/Loader.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

const Color kGreen{0.45f, 0.80f, 0.55f, 1};
const Color kBarBack{1, 1, 1, 0.55f};

// A missing or broken file is logged and gives null, so the animator is left without a controller
// and the screen is still built.
engine::AnimatorControllerRef Controller(const engine::Resources& resources, const char* path) {
    auto text = resources.LoadText(path);
    auto controller = text ? engine::AnimatorController::FromJson(*text, path) : nullptr;
    if (!controller) engine::Log::Warning("Loader: animation '{}' is missing or broken", path);
    return controller;
}

// The privacy popup: its own canvas with the animator that shows it.
engine::SceneObject& BuildPopups(engine::Scene& scene, game::Loader& loader) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    auto& popups = RootCanvas(scene, "Popups", 100);
    // Laid out for the width; the loader matches the height on a landscape screen.
    popups.GetComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0;
    popups.AddComponent<engine::Animator>().controller = Controller(resources, "ui/privacy_popup");

    auto& privacy = scene.CreateObject("Privacy", &popups.transform);
    privacy.AddComponent<ui::RectTransform>().StretchToParent();
    privacy.AddComponent<ui::Image>().color = {0.10f, 0.06f, 0.12f, 0.55f};
    auto& card = Place(privacy, "Card", {0.5f, 0.5f}, {}, {760, 520}).GetObject();
    card.AddComponent<ui::Image>().color = kUiCard;
    Label(card, "Title", {0.5f, 0.5f}, {0, 205}, {700, 60}, 40, "Welcome to the salon!");
    Label(card, "Text", {0.5f, 0.5f}, {0, 110}, {660, 110}, 22,
          "This game is made for children. Before playing, a grown-up should read our privacy policy and "
          "agree to it.");

    // A handle rather than a reference, so a click after the loader is gone does nothing.
    engine::Handle<game::Loader> target(loader);
    auto& link = Place(card, "PrivacyLink", {0.5f, 0.5f}, {0, 25}, {360, 50}).GetObject();
    // Fully transparent: the image gives the link button an area to hit without drawing over the
    // card.
    link.AddComponent<ui::Image>().color = {1, 1, 1, 0};
    Label(link, "Label", {0.5f, 0.5f}, {}, {360, 50}, 24, "Read the privacy policy", {0.20f, 0.35f, 0.80f, 1});
    link.AddComponent<ui::Button>().onClick.push_back([target] {
        if (target) target->OnLinkClicked();
    });

    auto& toggleObject = Place(card, "Toggle", {0.5f, 0.5f}, {-170, -65}, {64, 64}).GetObject();
    toggleObject.AddComponent<ui::Image>().color = Color::White();
    auto& check = Place(toggleObject, "Check", {0.5f, 0.5f}, {}, {44, 44}).GetObject().AddComponent<ui::Image>();
    check.color = kGreen;
    // The tick lies over the box, so it must let clicks through to the toggle beneath it.
    check.raycastTarget = false;
    toggleObject.AddComponent<ui::Button>();
    toggleObject.AddComponent<ui::Toggle>().graphic = &check;
    Label(card, "ToggleLabel", {0.5f, 0.5f}, {70, -65}, {380, 60}, 24, "I am a grown-up and I agree");

    auto round = LoadSprite(resources, "ui/button_pill");
    auto& play = Place(card, "Play", {0.5f, 0.5f}, {0, -185}, {280, 96}).GetObject();
    auto& playImage = play.AddComponent<ui::Image>();
    playImage.sprite = round;
    playImage.color = kGreen;
    Label(play, "Label", {0.5f, 0.5f}, {}, {280, 96}, 36, "Play", Color::White());
    play.AddComponent<ui::Button>().onClick.push_back([target] {
        if (target) target->OnPlayClicked();
    });
    play.SetActive(false);

    // The popup starts hidden, while its parent canvas stays active with the animator that brings
    // it up.
    privacy.SetActive(false);

    // The loader gets the canvas that carries the animator, not the hidden Privacy child.
    loader.refPopups = &popups;
    loader.refToggle = &toggleObject;
    loader.refPlayButton = &play;
    return popups;
}

void BuildProgressBar(engine::Scene& scene, engine::SceneObject& canvas, game::Loader& loader) {
    auto& bar = Place(canvas, "ProgressBar", {0.5f, 0}, {0, 110}, {640, 28}).GetObject();
    bar.AddComponent<ui::Image>().color = kBarBack;
    auto& fillObject = Place(bar, "Fill", {0, 0}, {}, {}).GetObject();
    auto& fillRect = *fillObject.GetComponent<ui::RectTransform>();
    // Replaces the zero size given to Place: the fill spans the bar and shows progress by its fill
    // amount, starting at 0.
    fillRect.StretchToParent();
    auto& fill = fillObject.AddComponent<ui::Image>();
    fill.color = kUiPink;
    fill.type = ui::Image::Type::Filled;
    fill.SetFillAmount(0);

    // The slider rides on the bar: a handle that runs along with the fill.
    auto& sliderObject = Place(bar, "Slider", {0.5f, 0.5f}, {}, {640, 28}).GetObject();
    auto& slider = sliderObject.AddComponent<ui::Slider>();
    auto& handle = Place(sliderObject, "Handle", {0, 0.5f}, {}, {44, 44});
    auto& handleImage = handle.GetObject().AddComponent<ui::Image>();
    handleImage.sprite = LoadSprite(scene.GetApp().GetResources(), "ui/star");
    // The slider moves this rect. At 44 high on a 28-high bar it sticks out 8 above and below.
    slider.handleRect = &handle;
    // Hides the fill and the slider too, as they are its children.
    bar.SetActive(false);

    loader.refFill = &fillObject;
    loader.refFillSlider = &sliderObject;
}

// The scene's name for the backend's screen log.
void NameScene(const char* name) {
    // Without a backend the name is dropped silently. Both scene builders call this after
    // BuildLasting, so a backend made there gets the name.
    if (auto* backend = game::BackendSystem::Instance()) backend->activeSceneName = name;
}

}  // namespace

// Ties scene names to builder functions; the scenes themselves are built when the SceneLoader
// opens them by name.
void RegisterScenes(engine::Scene& scene) {
    auto& loader = engine::SceneLoader::Of(scene);
    loader.Register(kLoaderScene, BuildLoader);
    loader.Register(kSalonScene, [](engine::Scene& s) {
        // Opened directly (a test, a tool), the salon brings the layer itself.
        BuildLasting(s);
        NameScene(kSalonScene);
        BuildSalon(s);
    });
}

void BuildLasting(engine::Scene& scene) {
    BuildServices(scene);
    // The gate is kept across loads, so it may exist already when a second scene calls this;
    // without the test there would be two.
    if (!game::GrownUpGate::Find(scene))
        engine::SceneLoader::Of(scene).KeepAcrossLoads(BuildGrownUpGate(scene).GetObject());
    BuildCrossPromo(scene);
}

void BuildLoader(engine::Scene& scene) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    auto& cameraObject = scene.CreateObject("Loader Camera");
    cameraObject.transform.SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.98f, 0.86f, 0.80f, 1};

    auto& canvas = RootCanvas(scene, "LoaderCanvas", 50);
    auto& background = scene.CreateObject("Background", &canvas.transform);
    background.AddComponent<ui::RectTransform>().StretchToParent();
    // A plain backdrop that lets pointer events through.
    background.AddComponent<ui::Image>().raycastTarget = false;

    auto& splash = scene.CreateObject("Splash", &canvas.transform);
    splash.AddComponent<ui::RectTransform>().StretchToParent();
    auto& logo = Place(splash, "Logo", {0.5f, 0.5f}, {0, 60}, {900, 300}).GetObject();
    Label(logo, "Name", {0.5f, 0.5f}, {0, 40}, {900, 120}, 84, "Pellory Hair Salon");
    Label(logo, "Tagline", {0.5f, 0.5f}, {0, -50}, {900, 60}, 32, "Cut, colour and style!");

    auto& loaderObject = scene.CreateObject("Loader", &canvas.transform);
    // Made before the bar and the popups, because their builders write the objects they make into
    // its fields.
    auto& loader = loaderObject.AddComponent<game::Loader>();
    loader.refBackground = &background;
    BuildProgressBar(scene, canvas, loader);
    BuildPopups(scene, loader);
    // After the loader, so that the ad system knows the loader hands over to it.
    BuildLasting(scene);
    NameScene(kLoaderScene);

    auto& logoAnimator = splash.AddComponent<engine::Animator>();
    logoAnimator.controller = Controller(resources, "ui/loader_logo");
    engine::Handle<game::Loader> target(loader);
    // The event comes from the animation's own data and must be spelled the same there, or the
    // loader is not told that the logo has ended.
    logoAnimator.AddEventListener("EndOfLogo", [target] {
        if (target) target->EndOfLogo();
    });
}

}  // namespace content
