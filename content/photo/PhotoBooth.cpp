// The photo booth: the backdrop that stands behind the customer's head in the
// photo camera's view (so the child sees it in the salon too), the curtain that
// rolls the next backdrop down over it, and the menu of backdrops on the
// editing screen, with a lock and price on those sold for coins.
#include <nlohmann/json.hpp>

#include "content/TextureAssets.h"
#include "content/photo/PhotoContent.h"
#include "content/progression/ProgressionScreens.h"
#include "content/salon/SalonScene.h"
#include "content/salon/SalonScreens.h"
#include "content/ui/UiParts.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/photo/ApplyPhotoBG.h"
#include "game/photo/PhotoBGSelector.h"

namespace content {

namespace {

// The backdrop sits between the salon's wall and everything in front of it.
constexpr int kBoothOrder = kBackdropSortingOrder + 1;
constexpr int kCurtainOrder = kBackdropSortingOrder + 2;
// As painted: 448 pixels for the photo camera's 5.6 units.
constexpr float kBackdropPixelsPerUnit = 80;
constexpr float kBoothHalfHeight = 2.8f;
// Behind the head, in front of the salon's wall (the photo camera stands at -10).
constexpr float kBoothDepth = 15;
// Larger than the photo's view, so in the salon it stands around the customer
// like a backdrop, and the photo is all backdrop wherever the customer is not.
constexpr float kBoothScale = 1.5f;
constexpr float kCurtainSeconds = 0.35f;
constexpr float kCurtainScale = 100;

// Two columns of thumbnails, so a child sees several backdrops at once.
constexpr int kMenuColumns = 2;
constexpr float kMenuEntrySize = 140;
constexpr float kMenuGap = 16;
constexpr float kMenuWidth = kMenuColumns * kMenuEntrySize + (kMenuColumns + 1) * kMenuGap;
const engine::Color kMenuTint{1.0f, 0.96f, 0.93f, 0.95f};
const engine::Color kBackdropButtonTint{0.99f, 0.80f, 0.45f, 1};

// The backdrops' picture names in menu order; what one costs is the items table's.
std::vector<std::string> ReadBackdrops(const engine::Resources& resources) {
    std::vector<std::string> backdrops;
    const auto text = resources.LoadText(kBackdropsPath);
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object() || !json.contains("backdrops") || !json["backdrops"].is_array()) {
        engine::Log::Warning("PhotoBooth: {} is missing or unreadable; the booth has no backdrops", kBackdropsPath);
        return backdrops;
    }
    for (const auto& entry : json["backdrops"]) {
        if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string()) {
            engine::Log::Warning("PhotoBooth: a backdrop without a name in {} is left out", kBackdropsPath);
            continue;
        }
        backdrops.push_back(entry["name"].get<std::string>());
    }
    return backdrops;
}

// The curtain grows from nothing to the booth's height from its top edge down;
// the camera button rests meanwhile and the picture is swapped once it covers the booth.
engine::AnimatorControllerRef BoothController() {
    auto roll = std::make_shared<engine::AnimationClip>();
    roll->name = "booth change";
    roll->length = kCurtainSeconds + 0.1f;
    roll->curves = {{"Curtain", engine::ClipProperty::ScaleY, {{0, 0}, {kCurtainSeconds, kCurtainScale}}}};
    roll->events = {{0.01f, "CameraDisable"}, {0.02f, "ChangeImage"}, {kCurtainSeconds + 0.08f, "CameraActivate"}};
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "PhotoBooth";
    c->parameters = {{"changeBG", engine::AnimatorParameterType::Trigger, 0}};
    c->states = {{"idle", nullptr}, {"change", roll}};
    c->transitions = {{0, 1, {{"changeBG", engine::ConditionMode::If, 0}}, std::nullopt}, {1, 0, {}, 1.0f}};
    return c;
}

engine::SceneObject& BuildBooth(engine::Scene& scene, game::GameManager& manager, game::PhotoBGSelector& selector) {
    engine::Transform* camera = manager.Camera ? &manager.Camera->GetObject().transform : nullptr;
    engine::SceneObject& booth = scene.CreateObject("PhotoBooth", camera);
    booth.transform.SetLocalPosition({0, 0, kBoothDepth});
    booth.transform.SetLocalScale({kBoothScale, kBoothScale, 1});
    auto& backdrop = booth.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = selector.transparentSprite;
    backdrop.sortingOrder = kBoothOrder;

    engine::SceneObject& curtain = scene.CreateObject("Curtain", &booth.transform);
    curtain.transform.SetLocalPosition({0, kBoothHalfHeight, 0});
    curtain.transform.SetLocalScale({kCurtainScale, 0, 1});
    // The picture under the curtain undoes its scale, so at full scale it covers the booth exactly.
    engine::SceneObject& picture = scene.CreateObject("Picture", &curtain.transform);
    picture.transform.SetLocalPosition({0, -kBoothHalfHeight / kCurtainScale, 0});
    picture.transform.SetLocalScale({1 / kCurtainScale, 1 / kCurtainScale, 1});
    auto& rolled = picture.AddComponent<engine::SpriteRenderer>();
    rolled.sortingOrder = kCurtainOrder;
    rolled.SetEnabled(false);

    booth.AddComponent<game::ApplyPhotoBG>();
    auto& animator = booth.AddComponent<engine::Animator>();
    animator.controller = BoothController();
    engine::Handle<game::ApplyPhotoBG> apply(booth.GetComponent<game::ApplyPhotoBG>());
    engine::Handle<game::PhotoBGSelector> owner(&selector);
    animator.AddEventListener("CameraDisable", [apply] {
        if (apply) apply->CameraDisable();
    });
    animator.AddEventListener("CameraActivate", [apply] {
        if (apply) apply->CameraActivate();
    });
    animator.AddEventListener("ChangeImage", [owner] {
        if (owner) owner->changeImg = true;
    });

    selector.imageToChange = booth;
    selector.bgImage = booth;
    selector.animatedImage = curtain;
    selector.animatedBG = picture;
    selector.photoboothAnimator = booth;
    return booth;
}

void BuildMenu(engine::Scene& scene, game::GameManager& manager, game::PhotoBGSelector& selector,
               const std::vector<std::string>& backdrops) {
    const engine::Resources& resources = scene.GetApp().GetResources();
    engine::SceneObject* screen = manager.gameCanvas.Get();
    if (!screen) return;
    auto& button =
        IconButton(*screen, "Backdrop", {1, 1}, {-90, -240}, {130, 130}, LoadSprite(resources, "ui/button_round"),
                   kBackdropButtonTint, LoadSprite(resources, "ui/backdrop"));
    OnClick(button, [](game::GameManager& m) {
        auto* s = m.game ? m.game->GetComponent<game::PhotoBGSelector>() : nullptr;
        if (!s) return;
        if (s->bMenuOpen)
            s->CloseBGMenu();
        else
            s->OpenBGMenu();
    });

    auto& menu = Place(*screen, "Backdrops", {1, 0.5f}, {-180 - kMenuWidth / 2, 40}, {kMenuWidth + 20, 560});
    auto& panel = menu.GetObject().AddComponent<engine::ui::Image>();
    panel.sprite = LoadSprite(resources, "ui/button_pill");
    panel.color = kMenuTint;
    auto& scrollRect = Place(menu.GetObject(), "Scroll", {0.5f, 0.5f}, {}, {kMenuWidth, 520});
    auto& scroll = scrollRect.GetObject().AddComponent<engine::ui::ScrollRect>();
    scroll.horizontal = false;
    auto& content = Place(scrollRect.GetObject(), "Content", {0.5f, 1}, {}, {kMenuWidth, 0});
    content.pivot = {0.5f, 1};
    const auto rows = static_cast<float>((backdrops.size() + kMenuColumns - 1) / kMenuColumns);
    content.sizeDelta.y = rows * (kMenuEntrySize + kMenuGap) + kMenuGap;
    scroll.content = content;

    for (std::size_t i = 0; i < backdrops.size(); ++i) {
        const auto row = static_cast<float>(i / kMenuColumns);
        const auto column = static_cast<float>(i % kMenuColumns);
        const float x = (column - (kMenuColumns - 1) / 2.0f) * (kMenuEntrySize + kMenuGap);
        const float y = -kMenuGap - row * (kMenuEntrySize + kMenuGap) - kMenuEntrySize / 2;
        // A see-through tile: its first child shows the picture, as the lock expects.
        auto& entry = ImageButton(content.GetObject(), "Backdrop" + std::to_string(i + 1), {0.5f, 1}, {x, y},
                                  {kMenuEntrySize, kMenuEntrySize}, nullptr, engine::Color::Clear());
        auto& picture = Place(entry.GetObject(), "Picture", {0.5f, 0.5f}, {}, {}).GetObject();
        picture.GetComponent<engine::ui::RectTransform>()->StretchToParent();
        auto& image = picture.AddComponent<engine::ui::Image>();
        image.sprite = selector.images[i];
        image.raycastTarget = false;
        const int index = static_cast<int>(i);
        OnClick(entry, [index](game::GameManager& m) {
            if (auto* s = m.game ? m.game->GetComponent<game::PhotoBGSelector>() : nullptr) s->SelectPhotoBG(index);
        });
        game::IAPMenu& lock = AddLock(entry.GetObject());
        lock.unlocksThisPhotobackground = entry.GetObject();
        lock.itemMenuID = index;
        selector.imageButtons.emplace_back(entry.GetObject());
    }
    selector.BGMenu = menu.GetObject();
    menu.GetObject().SetActive(false);
}

}  // namespace

void BuildPhotoBooth(engine::Scene& scene, game::GameManager& manager) {
    if (!manager.game) return;
    const engine::Resources& resources = scene.GetApp().GetResources();
    auto& selector = manager.game->AddComponent<game::PhotoBGSelector>();
    selector.sound = engine::AudioClip::Load(resources, "sounds/slide_screen");
    selector.transparentSprite = engine::Sprite::FromTexture(manager.transparentTexture, kBackdropPixelsPerUnit);
    const std::vector<std::string> backdrops = ReadBackdrops(resources);
    for (const std::string& name : backdrops)
        selector.images.push_back(
            engine::Sprite::FromTexture(LoadTexture(resources, "backdrops/" + name), kBackdropPixelsPerUnit));
    selector.currentImage = selector.prevImage = selector.transparentSprite;
    BuildBooth(scene, manager, selector);
    BuildMenu(scene, manager, selector, backdrops);
}

}  // namespace content
