#include "content/salon/SalonScene.h"

#include "content/TextureAssets.h"
#include "content/hair/HairColorTables.h"
#include "content/hair/HairStrandTemplate.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "game/core/GameManager.h"

namespace content {

namespace {
// The salon is framed for a landscape phone: 10 units tall.
constexpr float kCameraSize = 5;
constexpr float kCameraDepth = -10;
const engine::Color kSalonWall{0.98f, 0.86f, 0.80f, 1};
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
    });
    return scene.Instantiate(managerTemplate);
}

}  // namespace content
