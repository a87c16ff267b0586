// The photo screen (the picture just taken, sliding in while "photoEnable" is
// set, with a close button back to editing), the photo booth behind the
// customer, and the gallery (the photos newest first, a notice while it is
// empty, and a back button to the menu).
#include "content/TextureAssets.h"
#include "content/photo/PhotoContent.h"
#include "content/salon/SalonScreens.h"
#include "content/ui/ScreenAnimations.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace content {

namespace {

const engine::Color kShade{0.15f, 0.08f, 0.15f, 0.55f};
const engine::Color kBackTint{1.0f, 0.78f, 0.36f, 1};

// Fills the parent with one flat colour. The size passed to Place is empty because StretchToParent
// sets it. Both builders below call this before adding anything else, so the shade comes first
// among the canvas's children.
engine::SceneObject& Shade(engine::SceneObject& parent, engine::Color color) {
    auto& shade = Place(parent, "Shade", {0.5f, 0.5f}, {}, {});
    shade.StretchToParent();
    shade.GetObject().AddComponent<engine::ui::Image>().color = color;
    return shade.GetObject();
}

}  // namespace

// Leaves the photo screen hidden and its picture without a sprite. The manager gets the picture,
// the card and the whole screen as objects to fill and show later.
void BuildPhotoScreen(engine::Scene& scene, game::GameManager& manager) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    engine::SceneObject& screen = RootCanvas(scene, "PhotoUI", kPhotoScreenOrder);
    screen.AddComponent<engine::Animator>().controller = PhotoScreenController();
    Shade(screen, kShade);
    // The photo as an instant print: a white card, the picture at its top, the salon's name below.
    auto& popUp = Place(screen, "PopUpImage", {0.5f, 0.5f}, {0, 10}, {540, 620}).GetObject();
    popUp.AddComponent<engine::ui::Image>().color = engine::Color::White();
    // Placed by its centre, the picture covers 20 to 520 of the card's 620 height and leaves 20 at
    // each side (540 - 500 = 40). The 100 left below hold the caption, so resize card, picture and
    // caption together.
    auto& photo = Place(popUp, "Photo", {0.5f, 1}, {0, -270}, {500, 500}).GetObject();
    photo.AddComponent<engine::ui::Image>().raycastTarget = false;
    manager.photoImage = photo;
    manager.cameraFlash = CameraFlashTemplate();
    Label(popUp, "Caption", {0.5f, 0}, {0, 50}, {500, 60}, 36, "Pellory Hair Salon");
    auto& close = IconButton(popUp, "Close", {1, 1}, {-10, -10}, {100, 100}, LoadSprite(resources, "ui/button_round"),
                             kUiPink, LoadSprite(resources, "ui/close"));
    OnClick(close, [](game::GameManager& m) { m.BackToEditingHair(); });
    manager.photoUI = screen;
    manager.photoUIPopUpImage = popUp;
    screen.SetActive(false);
    BuildPhotoBooth(scene, manager);
}

// Builds only the frame of the gallery. The content starts with no entries; the manager gets the
// parent and the entry template to make them from.
void BuildGallery(engine::Scene& scene, game::GameManager& manager) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    engine::SceneObject& gallery = RootCanvas(scene, "PhotoGalleryUI", kGalleryOrder);
    Shade(gallery, kUiCard);
    Label(gallery, "Title", {0.5f, 1}, {0, -70}, {800, 90}, 52, "Photos");

    auto& scrollRect = Place(gallery, "Scroll", {0.5f, 0.5f}, {0, -40}, {1100, 560});
    auto& scroll = scrollRect.GetObject().AddComponent<engine::ui::ScrollRect>();
    scroll.horizontal = false;
    auto& content = Place(scrollRect.GetObject(), "Content", {0.5f, 1}, {}, {1100, 560});
    // With the pivot on the top edge, content that grows taller extends downwards and its first
    // row stays at the top of the view.
    content.pivot = {0.5f, 1};
    scroll.content = content;
    manager.parentObject = content.GetObject();
    // The flag is the opposite of the desktop option, so entries are built one way on desktop and
    // the other way elsewhere.
    manager.photoPrefab = GalleryEntryTemplate(resources, !PhotoOptions::Of(scene).desktop);
    WirePhotoServices(scene, manager);

    auto& empty = Place(gallery, "NoPhotoYet", {0.5f, 0.5f}, {0, -20}, {300, 360}).GetObject();
    empty.AddComponent<engine::ui::Image>().sprite = LoadSprite(resources, "ui/no_photo_frame");

    auto& back = IconButton(gallery, "Back", {0, 1}, {90, -90}, {130, 130}, LoadSprite(resources, "ui/button_round"),
                            kBackTint, LoadSprite(resources, "ui/back"));
    // Leaves the gallery first, then has the manager set the last saved thumbnail, the same call
    // the selector makes after a reset.
    OnClick(back, [](game::GameManager& m) {
        m.BackFromGallery();
        m.SetLastSavedThumnail();
    });

    manager.photoGalleryUI = gallery;
    manager.noPhotoYetUI = empty;
    gallery.SetActive(false);
}

}  // namespace content
