/*
 * Assembles the promotion's object: the keeper, the dialog and its animator share one root, and
 * the visible parts hang under a child panel. Button taps and animation events reach the dialog
 * through a handle, while the dialog gets the panel and the icon's image to work on. The close
 * button asks for an animated hide, and the plain Hide is called from the animation's own event.
 * The root must be marked to survive scene loads, since later calls return early as long as a
 * keeper exists.
 */
#include "content/services/CrossPromoPanel.h"

#include "content/TextureAssets.h"
#include "content/services/ServiceOptions.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/CrossPromo.h"

namespace content {

namespace {

using engine::Vector2;
namespace ui = engine::ui;

constexpr const char* kAnimation = "ui/crosspromo_dialog";
const Vector2 kCardSize{560, 500};
const Vector2 kIconSize{300, 300};
const engine::Color kShade{0.10f, 0.06f, 0.12f, 0.55f};

// Missing text and text that does not parse both end as a null controller with one shared warning.
// The null goes on to the animator, so the dialog is still built without its animation.
engine::AnimatorControllerRef Controller(const engine::Resources& resources) {
    auto text = resources.LoadText(kAnimation);
    auto controller = text ? engine::AnimatorController::FromJson(*text, kAnimation) : nullptr;
    if (!controller) engine::Log::Warning("CrossPromo: animation '{}' is missing or broken", kAnimation);
    return controller;
}

void BuildDialog(engine::Scene& scene, engine::SceneObject& root) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    auto& dialog = root.AddComponent<game::CrossPromoDialog>();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.controller = Controller(resources);
    // The callbacks below hold this handle rather than a reference and test it on each call, so an
    // event or a tap that comes after the dialog is gone does nothing.
    engine::Handle<game::CrossPromoDialog> target(dialog);
    animator.AddEventListener(game::CrossPromoDialog::kShowEvent, [target] {
        if (target) target->Show();
    });
    animator.AddEventListener(game::CrossPromoDialog::kHideEvent, [target] {
        if (target) target->Hide();
    });

    // The shade takes the taps that miss the card, so nothing behind it reacts.
    engine::SceneObject& panel = scene.CreateObject("Panel", &root.transform);
    panel.AddComponent<ui::RectTransform>().StretchToParent();
    panel.AddComponent<ui::Image>().color = kShade;
    auto& card = Place(panel, "Card", {0.5f, 0.5f}, {}, kCardSize).GetObject();
    card.AddComponent<ui::Image>().color = kUiCard;
    Label(card, "Title", {0.5f, 1}, {0, -48}, {480, 56}, 34, "More fun games!");

    // The icon starts without a sprite. The dialog gets its image as imgIcon below, which is where
    // a picture can be put in later.
    auto& icon = ImageButton(card, "Icon", {0.5f, 0.5f}, {0, -30}, kIconSize, nullptr, engine::Color::White());
    icon.onClick.push_back([target] {
        if (target) target->OnOpenClicked();
    });
    auto close = engine::Sprite::FromTexture(LoadTexture(resources, "ui/close"));
    auto& closeButton = ImageButton(card, "Close", {1, 1}, {-12, -12}, {72, 72}, close, engine::Color::White());
    closeButton.onClick.push_back([target] {
        if (target) target->HideAnimated();
    });

    // The panel, shade and card together, is what the dialog knows as bg_cover, so switching it
    // off removes the shade that blocks taps too.
    dialog.bg_cover = &panel;
    dialog.imgIcon = icon.GetObject().GetComponent<ui::Image>();
    // Only the panel is switched off. The root stays active because it carries the keeper, the
    // dialog and the animator.
    panel.SetActive(false);
}

}  // namespace

void BuildCrossPromo(engine::Scene& scene) {
    // The root outlives the scene it was built in, so a later scene that calls this again must not
    // build a second one.
    if (game::CrossPromo::Instance()) return;
    engine::SceneObject& root = RootCanvas(scene, kCrossPromoObject, kCrossPromoSortingOrder);
    engine::SceneLoader::Of(scene).KeepAcrossLoads(root);
    auto& promo = root.AddComponent<game::CrossPromo>();
    // A scripted run opens no page and must not hang on the machine's network.
    if (!ServiceOptions::Of(scene).openWebPages) promo.isReachable = [] { return true; };
    BuildDialog(scene, root);
}

}  // namespace content
