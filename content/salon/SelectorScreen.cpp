// The customer selector: nine cards, each with the customer's portrait (or the
// picture of its last style) and, when it has a last style, a reset control that
// asks a grown-up first. A card seats its customer; the back button returns to
// the menu.
#include <string>

#include "content/TextureAssets.h"
#include "content/salon/SalonScreens.h"
#include "content/ui/ScreenAnimations.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/character/AnimObj.h"
#include "game/core/CharacterLoader.h"
#include "game/core/CharacterSelectorUI.h"

namespace content {

namespace {

constexpr int kCustomers = 9;
// Nine cards make a row of five and a row of four.
constexpr int kPerRow = 5;
// Spacing runs from centre to centre, so neighbouring cards are 20 apart.
constexpr float kCell = 210, kSpacing = 230;
// Indexed by customer number less one; a new customer needs a tint here too.
const engine::Color kCardTints[kCustomers] = {
    {1.00f, 0.80f, 0.84f, 1}, {0.80f, 0.90f, 1.00f, 1}, {0.85f, 0.96f, 0.80f, 1},
    {1.00f, 0.92f, 0.74f, 1}, {0.90f, 0.84f, 1.00f, 1}, {0.78f, 0.96f, 0.94f, 1},
    {1.00f, 0.86f, 0.76f, 1}, {0.94f, 0.82f, 0.94f, 1}, {0.86f, 0.92f, 0.84f, 1}};
const engine::Color kBackTint{1.0f, 0.78f, 0.36f, 1};

}  // namespace

void BuildSelector(engine::Scene& scene, game::GameManager& manager) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    const engine::SpriteRef round = LoadSprite(resources, "ui/button_round");
    const engine::SpriteRef card = LoadSprite(resources, "ui/button_pill");
    const engine::SpriteRef resetIcon = LoadSprite(resources, "ui/reset");

    engine::SceneObject& root = RootCanvas(scene, "CharacterSelectorUI", kSelectorOrder);
    root.AddComponent<engine::Animator>().controller = SelectorIntroController();
    root.AddComponent<game::AnimObj>();
    auto& selector = root.AddComponent<game::CharacterSelectorUI>();

    auto& scrollRect = Place(root, "Scroll", {0.5f, 0.5f}, {0, -30}, {1200, 520});
    auto& scroll = scrollRect.GetObject().AddComponent<engine::ui::ScrollRect>();
    scroll.horizontal = false;
    // Off at first so that a drag cannot move the cards while the intro animates them.
    scroll.vertical = false;  // the first press lets it scroll, once the intro is over
    // Room for exactly two rows: 2 * 230 + 40 = 500, which fits the 520 high view. More than ten
    // customers would need a third row, and both this height and inRow below count on two.
    auto& content = Place(scrollRect.GetObject(), "Content", {0.5f, 1}, {0, 0}, {1200, 2 * kSpacing + 40});
    content.pivot = {0.5f, 1};
    scroll.content = content;
    manager.characterScroll = content.GetObject();

    // Counts from 1 because c is also the customer's number in the save, the portrait's file name
    // and the object's name.
    for (int c = 1; c <= kCustomers; ++c) {
        const int row = (c - 1) / kPerRow, column = (c - 1) % kPerRow;
        const int inRow = row == 0 ? kPerRow : kCustomers - kPerRow;
        // Centres each row by its own count. Customer 7 is in row 1, column 1 of four, so x = (1 -
        // 1.5) * 230 = -115; customer 1 gets (0 - 2) * 230 = -460.
        const float x = (column - (inRow - 1) / 2.0f) * kSpacing;
        auto& entry = ImageButton(content.GetObject(), "Customer" + std::to_string(c), {0.5f, 1},
                                  {x, -20 - kSpacing / 2 - row * kSpacing}, {kCell, kCell}, card, kCardTints[c - 1]);
        auto& picture = Place(entry.GetObject(), "Picture", {0.5f, 0.5f}, {}, {kCell - 34, kCell - 34})
                            .GetObject()
                            .AddComponent<engine::ui::Image>();
        // Lets a tap on the picture reach the card's button beneath it.
        picture.raycastTarget = false;
        auto& loader = entry.GetObject().AddComponent<game::CharacterLoader>();
        loader.defaultSave = c;
        loader.defaultPicture = LoadSprite(resources, "ui/portraits/customer_" + std::to_string(c));
        loader.picture = picture.GetObject();
        picture.sprite = loader.defaultPicture;
        // The handle turns empty once the loader is destroyed, so a late click does nothing.
        entry.onClick.push_back([handle = engine::Handle<game::CharacterLoader>(&loader)] {
            if (handle) handle->LoadCharacter();
        });

        auto& reset =
            IconButton(entry.GetObject(), "Reset", {1, 1}, {-16, -16}, {64, 64}, round, kResetTint, resetIcon);
        // The handle is tested inside the inner action, when the gate has been answered, because
        // the card may have gone while the question was open. The thumbnail is set after the reset
        // so that it reflects the cleared style. The scene is held by reference and must outlive
        // the button.
        reset.onClick.push_back([&scene, handle = engine::Handle<game::CharacterLoader>(&loader), c] {
            AskGrownUpThen(scene, [handle, c] {
                if (!handle) return;
                handle->ResetCharacter(c);
                if (auto* m = game::GameManager::Instance()) m->SetLastSavedThumnail();
            });
        });
        loader.resetButton = reset.GetObject();
        // Hidden until the loader, which now holds it, has a reason to show it.
        reset.GetObject().SetActive(false);

        // The two lists grow in step: index c - 1 is the same customer in both.
        selector.characterPictures.push_back(picture.GetObject());
        selector.pictureParent.push_back(entry.GetObject());
    }

    auto& back =
        IconButton(root, "Back", {0, 1}, {90, -90}, {130, 130}, round, kBackTint, LoadSprite(resources, "ui/back"));
    OnClick(back, [](game::GameManager& m) { m.CloseCharacterSelectorUI(); });
    manager.characterBackButton = back.GetObject();
    manager.characterSelectorUI = root;
    root.SetActive(false);
}

}  // namespace content
