/*
 * Builds the level bar and coin count on the salon's canvas, the reward window, purchase dialog
 * and messages on canvases of their own, and the locks on entries that cost coins.
 * BuildProgression first puts ProgressionSystem and LockFader on the manager's object; the
 * builders then hand what they make to that system or to the manager. Control comes back through
 * the buttons: a click finds the current ProgressionSystem, or uses the entry's own IAPMenu, and
 * calls one method on it. AddLock serves builders of other menus, and a closing pass settles the
 * locks that are in the scene by then.
 */
#include "content/progression/ProgressionScreens.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/TextureAssets.h"
#include "content/salon/SalonScreens.h"
#include "content/ui/ScreenAnimations.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/progression/LockFader.h"
#include "game/progression/ProgressionLock.h"
#include "game/progression/ProgressionSystem.h"
#include "game/progression/rewardUI.h"

namespace content {

namespace {

const engine::Color kShade{0.10f, 0.06f, 0.12f, 0.6f};
const engine::Color kGold{1.0f, 0.80f, 0.25f, 1};
const engine::Color kLockShade{0.2f, 0.1f, 0.2f, 0.55f};

// The badge is drawn to the entry's size: a customer card or a small picker tile.
float LockedTileSide(const engine::SceneObject& entry) {
    // The shorter side counts, so the badge fits a tall card as well as a square tile: a 140 by
    // 140 backdrop gives 140. An entry without a rect, or one whose sizeDelta is zero or negative
    // as it can be on a stretched rect, gets 120, so the badge's parts never shrink to nothing.
    const auto* rect = entry.GetComponent<engine::ui::RectTransform>();
    const float side = rect ? std::min(rect->sizeDelta.x, rect->sizeDelta.y) : 0;
    return side > 0 ? side : 120;
}
const engine::Color kClaimGreen{0.36f, 0.82f, 0.42f, 1};
const engine::Color kDoubleBlue{0.30f, 0.62f, 0.98f, 1};
const engine::Color kNoRed{0.95f, 0.45f, 0.45f, 1};
const engine::Color kShine{1, 1, 1, 0.35f};
const engine::Color kMessageCard{1.0f, 0.93f, 0.72f, 1};

// The reward window says which level was reached and what it pays each time it opens.
class RewardWindowText : public engine::Component {
public:
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> amount;

    // Runs at each activation, so level and amount must be set before the window is shown. With
    // playerLevel 3 and rewardCoinAmount 25 it reads "Level 4!" and "+25". The handles are filled
    // only after the component is added, hence the checks; without a progression the built-in
    // words stay.
    void OnEnable() override {
        const auto* progression = game::ProgressionSystem::Find();
        if (!progression) return;
        if (title) title->text = fmt::format("Level {}!", progression->playerLevel + 1);
        if (amount) amount->text = fmt::format("+{}", progression->rewardCoinAmount);
    }
};

// A picture takes no presses, so one laid over a button leaves the click to the button. The sprite
// may be null and be filled in later, as the purchase dialog does for its item.
engine::ui::Image& Picture(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const engine::SpriteRef& sprite) {
    auto& image = Place(parent, name, anchor, position, size).GetObject().AddComponent<engine::ui::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// A pill button with a word on it.
engine::ui::Button& WordButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size, engine::Color color, const std::string& word,
                               const engine::SpriteRef& pill) {
    auto& button = ImageButton(parent, name, {0.5f, 0}, position, size, pill, color);
    Label(button.GetObject(), "Text", {0.5f, 0.5f}, {}, size, 40, word, engine::Color::White());
    return button;
}

// A click on `button` runs `action` on the salon's progression, if there is one then.
void OnProgression(engine::ui::Button& button, void (game::ProgressionSystem::*action)()) {
    // The system is looked up at the click and not captured, so the button holds no pointer that
    // could outlive it.
    button.onClick.push_back([action] {
        if (auto* progression = game::ProgressionSystem::Find()) (progression->*action)();
    });
}

// A dark veil over the whole screen that takes every press meant for what lies under it.
engine::SceneObject& Shade(engine::SceneObject& root) {
    auto& shade = Place(root, "Shade", {0.5f, 0.5f}, {}, {});
    shade.StretchToParent();
    // raycastTarget is left as it is here, unlike on the pictures, because this image has to catch
    // presses.
    shade.GetObject().AddComponent<engine::ui::Image>().color = kShade;
    return shade.GetObject();
}

// A card in the salon's cream with a golden rim.
engine::SceneObject& Card(engine::SceneObject& parent, const std::string& name, engine::Vector2 size) {
    auto& rim = Place(parent, name, {0.5f, 0.5f}, {}, size);
    rim.GetObject().AddComponent<engine::ui::Image>().color = kGold;
    // Sixteen less each way leaves a rim of 8 on every side: a card of 620 by 470 gets a face of
    // 604 by 454. The rim is what is returned, so callers' parts become siblings of the face,
    // added after it.
    auto& inside = Place(rim.GetObject(), "Inside", {0.5f, 0.5f}, {}, size - engine::Vector2{16, 16});
    auto& face = inside.GetObject().AddComponent<engine::ui::Image>();
    face.color = kUiCard;
    face.raycastTarget = false;
    return rim.GetObject();
}

void BuildLevelBar(engine::Scene& scene, game::GameManager& manager, game::ProgressionSystem& progression) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    engine::SceneObject& canvas = *manager.gameCanvas;
    auto& bar = Place(canvas, "LevelBar", {0.5f, 1}, {-110, -55}, {380, 60});
    bar.GetObject().AddComponent<engine::ui::Image>().sprite = LoadSprite(resources, "ui/levelbar_frame");
    bar.GetObject().GetComponent<engine::ui::Image>()->raycastTarget = false;

    auto& fill =
        Picture(bar.GetObject(), "Fill", {0.5f, 0.5f}, {}, {380, 60}, LoadSprite(resources, "ui/levelbar_fill"));
    fill.type = engine::ui::Image::Type::Filled;
    fill.SetFillAmount(0);
    // The star and its level number hang under the fill because progressionBar is given the fill
    // alone; both can be reached from it as descendants. The star is anchored to the fill's left
    // edge.
    auto& star = Picture(fill.GetObject(), "Star", {0, 0.5f}, {0, 0}, {96, 96}, LoadSprite(resources, "ui/star"));
    Label(star.GetObject(), "Level", {0.5f, 0.5f}, {0, -4}, {96, 96}, 34, "1");
    progression.progressionBar = fill.GetObject();

    // The shine follows the fill and pulses while experience comes in.
    auto& glow = Place(bar.GetObject(), "Glow", {0.5f, 0.5f}, {}, {380, 60});
    // The shine starts with no width and is anchored at the left; the slider on Glow takes it as
    // its fillRect. The animator sits on the shine itself, while progressionFx gets the parent
    // with the slider.
    auto& shineRect = Place(glow.GetObject(), "Shine", {0, 0.5f}, {}, {0, 26});
    shineRect.GetObject().AddComponent<engine::ui::Image>().color = kShine;
    shineRect.GetObject().GetComponent<engine::ui::Image>()->raycastTarget = false;
    shineRect.GetObject().AddComponent<engine::Animator>().controller = GlowController();
    glow.GetObject().AddComponent<engine::ui::Slider>().fillRect = shineRect;
    progression.progressionFx = glow.GetObject();

    auto& coins = Place(canvas, "Coins", {0.5f, 1}, {200, -55}, {200, 64});
    auto& pill = coins.GetObject().AddComponent<engine::ui::Image>();
    pill.sprite = LoadSprite(resources, "ui/button_pill");
    pill.color = kUiCard;
    pill.raycastTarget = false;
    Picture(coins.GetObject(), "Coin", {0, 0.5f}, {10, 0}, {76, 76}, LoadSprite(resources, "ui/coin"));
    Label(coins.GetObject(), "Amount", {0.5f, 0.5f}, {22, 0}, {140, 64}, 36, "0");
    progression.coinUI = coins.GetObject();
}

void BuildRewardWindow(engine::Scene& scene, game::ProgressionSystem& progression) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    const engine::SpriteRef pill = LoadSprite(resources, "ui/button_pill");
    engine::SceneObject& root = RootCanvas(scene, "RewardUI", kRewardOrder);
    Shade(root);

    engine::SceneObject& card = Card(root, "Card", {620, 470});
    auto& words = card.AddComponent<RewardWindowText>();
    // This title and the "+25" below are only first words; RewardWindowText replaces them when the
    // window opens.
    words.title = &Label(card, "Title", {0.5f, 1}, {0, -70}, {560, 80}, 60, "Level up!");
    Picture(card, "Star", {0.5f, 0.5f}, {-90, 40}, {150, 150}, LoadSprite(resources, "ui/star"));
    Picture(card, "Coin", {0.5f, 0.5f}, {40, 40}, {90, 90}, LoadSprite(resources, "ui/coin"));
    words.amount = &Label(card, "Amount", {0.5f, 0.5f}, {140, 40}, {140, 80}, 52, "+25");

    auto& claim = WordButton(card, "Claim", {-130, 70}, {230, 100}, kClaimGreen, "Collect", pill);
    OnProgression(claim, &game::ProgressionSystem::UnlockProcess);
    auto& twice = ImageButton(card, "Double", {0.5f, 0}, {130, 70}, {230, 100}, pill, kDoubleBlue);
    Picture(twice.GetObject(), "Video", {0, 0.5f}, {55, 0}, {70, 70}, LoadSprite(resources, "ui/play"));
    Label(twice.GetObject(), "Text", {0.5f, 0.5f}, {30, 0}, {140, 100}, 44, "x2", engine::Color::White());
    OnProgression(twice, &game::ProgressionSystem::CoinMultiplier);

    auto& faces = root.AddComponent<game::rewardUI>();
    faces.noAdObjectsToActivate = {claim.GetObject(), twice.GetObject()};
    progression.rewardWindow = root;
    // Hidden only after everything is built and handed over; activating it later is what makes
    // RewardWindowText refresh its words.
    root.SetActive(false);
}

void BuildCoinDialog(engine::Scene& scene, game::GameManager& manager) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    const engine::SpriteRef pill = LoadSprite(resources, "ui/button_pill");
    engine::SceneObject& root = RootCanvas(scene, "CoinPurchaseUI", kCoinPurchaseOrder);
    // The question sits under the first child and the item's picture is the third.
    engine::SceneObject& shade = Shade(root);
    // The card goes under the shade and not under the root, so the root's children stay Shade,
    // Coin, Item at indexes 0, 1 and 2. Another child of the root placed before Item would push it
    // out of third place.
    engine::SceneObject& panel = Card(shade, "Panel", {640, 440});
    // The price is 0 until an actual item is asked about; the wording comes from IAPMenu so that
    // the first text and later ones share one format.
    Label(panel, "Question", {0.5f, 1}, {0, -80}, {560, 120}, 36, fmt::format(game::IAPMenu::kBuyQuestion, 0));
    auto& yes = WordButton(panel, "Yes", {-130, 60}, {220, 96}, kClaimGreen, "Yes", pill);
    OnProgression(yes, &game::ProgressionSystem::PurchaseItem);
    auto& no = WordButton(panel, "No", {130, 60}, {220, 96}, kNoRed, "No", pill);
    OnProgression(no, &game::ProgressionSystem::CancelPurchaseItem);
    Picture(root, "Coin", {0.5f, 0.5f}, {-110, 10}, {80, 80}, LoadSprite(resources, "ui/coin"));
    Picture(root, "Item", {0.5f, 0.5f}, {40, 10}, {140, 140}, nullptr);
    manager.coinPurchaseUI = root;
    root.SetActive(false);
}

engine::SceneObject& Message(engine::SceneObject& parent, const std::string& name, const std::string& text) {
    auto& card = Place(parent, name, {0.5f, 0.5f}, {0, -285}, {720, 110});
    auto& image = card.GetObject().AddComponent<engine::ui::Image>();
    image.sprite = LoadSprite(parent.GetScene().GetApp().GetResources(), "ui/button_pill");
    image.color = kMessageCard;
    image.raycastTarget = false;
    Label(card.GetObject(), "Text", {0.5f, 0.5f}, {}, {660, 100}, 34, text);
    card.GetObject().AddComponent<engine::Animator>().controller = MessagePopController();
    // Zero width and height hide the card while it stays active with its animator. The reward
    // window and the purchase dialog are instead hidden by deactivating their roots.
    card.GetObject().transform.SetLocalScale({0, 0, 1});
    return card.GetObject();
}

void BuildMessages(engine::Scene& scene, game::GameManager& manager) {
    engine::SceneObject& root = RootCanvas(scene, "Messages", kMessagesOrder);
    manager.noCoinsMessage = Message(root, "NoCoinsMessage", "Not enough coins yet. Keep styling to earn more!");
    manager.noAdMessage = Message(root, "NoAdMessage", "No video right now. Try again later!");
}

// Every customer and the gallery are usable from the start; their locks say so.
void LockMenus(game::GameManager& manager) {
    // Cards are found by name, counting up from Customer1, and the loop ends at the first number
    // not found. The names must therefore run without gaps: with Customer1, Customer2 and
    // Customer4, the last would get no menu or lock.
    if (manager.characterSelectorUI)
        for (int c = 1;; ++c) {
            engine::Transform* card =
                manager.characterSelectorUI->transform.Find("Scroll/Content/Customer" + std::to_string(c));
            if (!card) break;
            auto& menu = card->GetObject().AddComponent<game::IAPMenu>();
            menu.characterUnlock = true;
            menu.unlocksThisCharacter = card->GetObject();
            card->GetObject().AddComponent<game::ProgressionLock>();
        }
    // The gallery gets a menu entry but no ProgressionLock, so SettleLocks, which goes by locks,
    // does not update it through this entry.
    if (engine::Transform* gallery = manager.mainUI ? manager.mainUI->transform.Find("Gallery") : nullptr)
        gallery->GetObject().AddComponent<game::IAPMenu>();
}

// Every lock reads its price and finds what earlier runs bought now, also in
// menus that stay hidden until later: until then a pile could hand out a priced
// item for nothing.
void SettleLocks(engine::Scene& scene) {
    for (const engine::Transform* root : scene.RootTransforms()) {
        std::vector<game::ProgressionLock*> locks;
        // The true asks for inactive objects too; without it the locks in closed menus, such as
        // the backdrop menu, would be passed over.
        root->GetObject().GetComponentsInChildren(locks, true);
        for (game::ProgressionLock* lock : locks) {
            // loadInfo is set before Settle so that this call does the loading. The menu's Update
            // comes last because it draws from what the lock has settled, the same order in which
            // AddLock adds the two components.
            lock->loadInfo = true;
            lock->Settle();
            if (auto* menu = lock->GetComponent<game::IAPMenu>()) menu->Update();
        }
    }
}

}  // namespace

// Call this once the entry has its size and its picture: the badge is measured from the rect right
// here, and the lock expects the picture as the entry's first child, so the badge must come after
// it. The caller then sets on the returned menu what it unlocks and its itemMenuID, as the photo
// booth does with the backdrop's index.
game::IAPMenu& AddLock(engine::SceneObject& entry) {
    const engine::Resources& resources = entry.GetScene().GetApp().GetResources();
    // The whole tile is the badge: a child taps the item it wants and is asked to buy it.
    auto& badge = ImageButton(entry, "lock", {0.5f, 0.5f}, {}, {}, nullptr, kLockShade);
    badge.GetObject().GetComponent<engine::ui::RectTransform>()->StretchToParent();
    const float side = LockedTileSide(entry);
    // Everything scales with the side. For 140 the icon is 70 wide and 14 above the middle, the
    // price strip is 39.2 high and centred 22.4 above the bottom edge, the coin is 33.6 wide and
    // the digits have size 28.
    Picture(badge.GetObject(), "Icon", {0.5f, 0.5f}, {0, side * 0.1f}, {side * 0.5f, side * 0.5f},
            LoadSprite(resources, "ui/lock"));
    auto& price = Place(badge.GetObject(), "Price", {0.5f, 0}, {0, side * 0.16f}, {side, side * 0.28f});
    Picture(price.GetObject(), "Coin", {0.5f, 0.5f}, {-side * 0.24f, 0}, {side * 0.24f, side * 0.24f},
            LoadSprite(resources, "ui/coin"));
    Label(price.GetObject(), "Amount", {0.5f, 0.5f}, {side * 0.1f, 0}, {side * 0.5f, side * 0.28f},
          static_cast<int>(side * 0.2f), "0", engine::Color::White());
    // The lock settles before the menu entry draws its badges, so an entry opens
    // without a frame of a stale lock.
    entry.AddComponent<game::ProgressionLock>();
    auto& menu = entry.AddComponent<game::IAPMenu>();
    menu.isUnlocked = false;
    menu.purchaseImage = badge.GetObject();
    // The click holds a handle and not a reference, so it does nothing once the menu entry is
    // gone.
    badge.onClick.push_back([handle = engine::Handle<game::IAPMenu>(&menu)] {
        if (handle) handle->Unlock();
    });
    return menu;
}

// An existing ProgressionSystem or LockFader is kept, but the windows and messages are built anew
// at each call, so call it once for a scene. Without a game canvas only the level bar and coin
// count are left out.
void BuildProgression(engine::Scene& scene, game::GameManager& manager) {
    engine::SceneObject& object = manager.GetObject();
    auto* progression = object.GetComponent<game::ProgressionSystem>();
    if (!progression) progression = &object.AddComponent<game::ProgressionSystem>();
    if (!object.GetComponent<game::LockFader>()) object.AddComponent<game::LockFader>();
    if (manager.gameCanvas) BuildLevelBar(scene, manager, *progression);
    BuildRewardWindow(scene, *progression);
    BuildCoinDialog(scene, manager);
    BuildMessages(scene, manager);
    LockMenus(manager);
    // This has to stay last: it reaches only locks that already exist, including those LockMenus
    // has just added. A lock added afterwards is not settled by this pass.
    SettleLocks(scene);
}

}  // namespace content
