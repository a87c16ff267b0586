#include "content/salon/SalonScene.h"

#include "content/TextureAssets.h"
#include "content/customers/CustomerTemplates.h"
#include "content/hair/HairColorTables.h"
#include "content/hair/HairStrandTemplate.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "game/core/GameManager.h"

namespace content {

namespace {
// The salon is framed for a landscape phone: 10 units tall.
constexpr float kCameraSize = 5;
constexpr float kCameraDepth = -10;
const engine::Color kSalonWall{0.98f, 0.86f, 0.80f, 1};
constexpr float kBackdropPixelsPerUnit = 80;  // as painted
constexpr float kBackdropDepth = 10;
}  // namespace

void RegisterContent(engine::Resources& resources) { RegisterHairStrandTemplate(resources); }

engine::SceneObject& BuildSalon(engine::Scene& scene) {
    engine::Resources& resources = scene.GetApp().GetResources();
    if (!resources.LoadTemplate(kHairPiecePath)) RegisterContent(resources);

    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = engine::Camera::kMainCameraTag;
    cameraObject.transform.SetPosition({0, 0, kCameraDepth});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = kSalonWall;

    engine::SceneObject& backdrop = scene.CreateObject("Backdrop");
    backdrop.transform.SetPosition({0, 0, kBackdropDepth});
    auto& backdropSprite = backdrop.AddComponent<engine::SpriteRenderer>();
    backdropSprite.sprite =
        engine::Sprite::FromTexture(LoadTexture(resources, "salon/salonBackdrop"), kBackdropPixelsPerUnit);
    backdropSprite.sortingOrder = kBackdropSortingOrder;

    engine::SceneObject& toolRoot = scene.CreateObject(kToolRootName);

    // Fields are wired before the manager wakes, as a designer would in the editor.
    struct Wiring {
        engine::SceneObject* toolRoot;
        engine::Resources* resources;
    } wiring{&toolRoot, &resources};
    auto managerTemplate = engine::MakeTemplate("GameManager", [&wiring](engine::SceneObject& root) {
        auto& manager = root.AddComponent<game::GameManager>();
        manager.game = wiring.toolRoot;
        manager.hairPiece = wiring.resources->LoadTemplate(kHairPiecePath);
        manager.hairAtlas = LoadTexture(*wiring.resources, "hair/hairAtlas");
        manager.stubbleTexture = LoadTexture(*wiring.resources, "hair/stubbleTexture");
        manager.transparentTexture = LoadTexture(*wiring.resources, "hair/transparentTexture");
        LoadHairColorTables(*wiring.resources, manager);
        auto& content = root.AddComponent<SalonContent>(*wiring.resources);
        RegisterCustomerTemplates(*wiring.resources, content.library, manager);
    });
    return scene.Instantiate(*managerTemplate);
}

bool SeatCustomer(int n, std::string_view photoName) {
    auto* manager = game::GameManager::Instance();
    if (!manager) return false;
    manager->loadLast = false;
    manager->loadFromPhotos = !photoName.empty();
    manager->photoName = std::string(photoName);
    manager->lastSelectedDoll = n;
    manager->InstantiateCharacter(n);
    return static_cast<bool>(manager->character);
}

}  // namespace content
