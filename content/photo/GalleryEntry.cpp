// A gallery entry: the photo in a paper frame (empty until it loads), with a
// button to reopen the customer in the middle below it, share on the left and
// delete on the right; and the camera's flash, a white sheet over every screen.
#include "content/TextureAssets.h"
#include "content/photo/PhotoContent.h"
#include "content/salon/SalonScreens.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/photo/PhotoPrefab.h"
#include "game/photo/ShareButton.h"
#include "game/photo/photoFlash.h"

namespace content {

namespace {

// The paper frame is painted 5 wide by 6 high; the picture covers its window.
constexpr float kEntryWidth = 290;
constexpr float kEntryHeight = 348;
constexpr float kPictureSize = 246;
constexpr float kButtonSize = 84;
const engine::Color kFrameTint{1, 1, 1, 1};
const engine::Color kLoadTint{0.55f, 0.85f, 0.45f, 1};
const engine::Color kShareTint{0.55f, 0.80f, 0.98f, 1};
const engine::Color kTrashTint{1.0f, 0.72f, 0.72f, 1};
// Above every screen and the loading overlay's spinner, below nothing.
constexpr int kFlashOrder = 900;

// Runs `action` on the ShareButton of the entry the button is in.
template <class F>
void OnEntry(engine::ui::Button& button, game::ShareButton& share, F action) {
    engine::Handle<game::ShareButton> target(&share);
    button.onClick.push_back([target, action] {
        if (target) action(*target);
    });
}

}  // namespace

engine::TemplateRef GalleryEntryTemplate(const engine::Resources& resources, bool waitForReads) {
    const engine::SpriteRef round = LoadSprite(resources, "ui/button_round");
    const engine::SpriteRef frame = LoadSprite(resources, "ui/no_photo_frame");
    const engine::SpriteRef shareIcon = LoadSprite(resources, "ui/share");
    const engine::SpriteRef trashIcon = LoadSprite(resources, "ui/trash");
    const engine::SpriteRef playIcon = LoadSprite(resources, "ui/play");
    return engine::MakeTemplate("PhotoEntry", [=](engine::SceneObject& root) {
        auto& rect = root.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.5f, 1};
        rect.sizeDelta = {kEntryWidth, kEntryHeight};
        auto& card = root.AddComponent<engine::ui::Image>();
        card.sprite = frame;
        card.color = kFrameTint;
        card.raycastTarget = false;
        auto& photo = Place(root, "Photo", {0.5f, 0.5f}, {0, 22}, {kPictureSize, kPictureSize}).GetObject();
        auto& picture = photo.AddComponent<engine::ui::Image>();
        picture.raycastTarget = false;
        picture.SetEnabled(false);

        auto& share =
            IconButton(root, "Share", {0.5f, 0}, {-100, -6}, {kButtonSize, kButtonSize}, round, kShareTint, shareIcon);
        auto& trash =
            IconButton(root, "Trash", {0.5f, 0}, {100, -6}, {kButtonSize, kButtonSize}, round, kTrashTint, trashIcon);
        auto& load = IconButton(root, "Load", {0.5f, 0}, {0, -6}, {kButtonSize + 16, kButtonSize + 16}, round,
                                kLoadTint, playIcon);
        auto& controls = share.GetObject().AddComponent<game::ShareButton>();
        controls.photo = root;
        OnEntry(share, controls, [](game::ShareButton& s) { s.ClickShare(); });
        OnEntry(trash, controls, [](game::ShareButton& s) { s.DeletePhoto(); });
        OnEntry(load, controls, [](game::ShareButton& s) { s.Load(); });

        auto& entry = root.AddComponent<game::PhotoPrefab>();
        entry.photo = photo;
        entry.shareButton = share.GetObject();
        entry.trashButton = trash.GetObject();
        entry.loadButton = load.GetObject();
        entry.waitForRead = waitForReads;
    });
}

engine::TemplateRef CameraFlashTemplate() {
    return engine::MakeTemplate("CameraFlash", [](engine::SceneObject& root) {
        root.AddComponent<engine::ui::RectTransform>();
        root.AddComponent<engine::ui::Canvas>().sortingOrder = kFlashOrder;
        root.AddComponent<engine::ui::CanvasScaler>().referenceResolution = kUiReference;
        auto& sheet = root.AddComponent<engine::ui::Image>();
        sheet.raycastTarget = false;
        root.AddComponent<game::photoFlash>();
    });
}

}  // namespace content
