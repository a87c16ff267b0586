/*
 * Assembles a playable salon in an empty scene, in an order where each step uses what earlier ones
 * made. Cameras, backdrop and tool root come first; then the game manager is instantiated from a
 * template that already holds its textures, colour tables and customers. Sounds, photo cameras,
 * screens, progression and tools are attached to that manager afterwards, and the tool bar comes
 * last because it needs both a screen and the tools. Once built, SeatCustomer and the photo
 * camera's framing reach the manager through GameManager::Instance().
 */
#include "content/salon/SalonScene.h"

#include "content/TextureAssets.h"
#include "content/customers/CustomerTemplates.h"
#include "content/hair/HairColorTables.h"
#include "content/hair/HairStrandTemplate.h"
#include "content/progression/ProgressionScreens.h"
#include "content/salon/SalonScreens.h"
#include "content/tools/SalonTools.h"
#include "content/tools/ToolBar.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/history/HistoryRecorder.h"

namespace content {

namespace {
// The salon is framed for a landscape phone: 10 units tall.
constexpr float kCameraSize = 5;
constexpr float kCameraDepth = -10;
const engine::Color kSalonWall{0.98f, 0.86f, 0.80f, 1};
// The main camera shows 10 units of height, which at this scale takes 800 pixels of the picture.
constexpr float kBackdropPixelsPerUnit = 80;  // as painted
constexpr float kBackdropDepth = 10;
// The salon's photos frame the seated customer's head, wherever its chair puts it.
class HeadFraming : public engine::Component {
public:
    // Follows the head in x and y only; the depth stays at kCameraDepth, so a bone's own z cannot
    // push the camera into the scene. Running in LateUpdate lets the frame's other updates move
    // the customer first. With nobody seated, or no head bone, the camera stays where it was last.
    void LateUpdate() override {
        const auto* manager = game::GameManager::Instance();
        const auto* customer =
            manager && manager->character ? manager->character->GetComponent<game::CharacterScript>() : nullptr;
        if (!customer || !customer->headBone) return;
        const engine::Vector3 head = customer->headBone->transform.Position();
        GetTransform().SetPosition({head.x, head.y, kCameraDepth});
    }
};

// Large enough for the photo screen and the gallery, small enough to draw and pack quickly.
constexpr int kPhotoSize = 320;
// Half the visible height, as for the main camera: 5.6 units across a 320 pixel square, about 57
// pixels to the unit.
constexpr float kPhotoCameraSize = 2.8f;

// Gives each camera a square texture of its own, so the two kinds of photo do not overwrite each
// other. The wall colour fills whatever the sprites leave uncovered.
engine::Camera& PhotoCamera(engine::SceneObject& object, const char* textureName) {
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = kPhotoCameraSize;
    camera.backgroundColor = kSalonWall;
    camera.targetTexture = std::make_shared<engine::Texture>(textureName, kPhotoSize, kPhotoSize);
    // Drawn only when a photo is taken, never in the frame loop.
    camera.SetEnabled(false);
    return camera;
}

void AddPhotoCameras(engine::Scene& scene, game::GameManager& manager) {
    engine::SceneObject& photo = scene.CreateObject("PhotoCamera");
    photo.transform.SetPosition({0, 0, kCameraDepth});
    photo.AddComponent<HeadFraming>();
    manager.Camera = &PhotoCamera(photo, "tempPhoto");
    // As a child of the first photo camera it moves along with the head and needs no HeadFraming
    // of its own.
    engine::SceneObject& plain = scene.CreateObject("PhotoCameraNoWatermark", &photo.transform);
    manager.CameraNoWatermark = &PhotoCamera(plain, "tempPhotoNoWatermark");
    plain.SetActive(false);
}

// The manager's own source plays the one-shot effects, the tool root's the music
// (and the ambience while a customer sits), and a source of its own the ambient sounds.
void AddSounds(const engine::Resources& resources, engine::SceneObject& managerObject, engine::SceneObject& toolRoot,
               game::GameManager& manager) {
    // Names are relative to the sounds folder: "unlock" loads "sounds/unlock".
    auto clip = [&resources](const char* name) {
        return engine::AudioClip::Load(resources, std::string("sounds/") + name);
    };
    manager.soundEffect = &managerObject.AddComponent<engine::AudioSource>();
    auto& music = toolRoot.AddComponent<engine::AudioSource>();
    music.loop = true;
    auto& ambience = managerObject.GetScene().CreateObject("Ambience").AddComponent<engine::AudioSource>();
    ambience.loop = true;
    manager.ambientSfx = &ambience;
    // Lists the objects that carry the sources, not the sources themselves, so each of the three
    // must keep its AudioSource on that same object.
    manager.audioSources = {managerObject, toolRoot, ambience.GetObject()};
    manager.ambientSound = clip("salon_ambience");
    manager.musicLoop = clip("music_loop");
    manager.pressPlay = clip("press_play");
    manager.unlockSound = clip("unlock");
    manager.slideScreenSound = clip("slide_screen");
    manager.photoTakeSound = clip("camera_shutter");
    manager.doubleCoinSound = clip("double_coin");
    // The manager starts it when it starts, unless calm mode is on.
    music.SetClip(manager.musicLoop);
}

}  // namespace

void RegisterContent(engine::Resources& resources) { RegisterHairStrandTemplate(resources); }

engine::SceneObject& BuildSalon(engine::Scene& scene) {
    engine::Resources& resources = scene.GetApp().GetResources();
    // Registers the strand template only when it is not there yet, so a caller may have run
    // RegisterContent before. It must happen before the manager's template is filled, which loads
    // the same path.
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

    // Made before the manager because the manager's template stores it in its game field.
    engine::SceneObject& toolRoot = scene.CreateObject(kToolRootName);
    game::HistoryRecorder::Install(scene);

    // Fields are wired before the manager wakes, as a designer would in the editor.
    struct Wiring {
        engine::SceneObject* toolRoot;
        engine::Resources* resources;
    } wiring{&toolRoot, &resources};
    // The builder refers to locals of this function through wiring, so the template must not be
    // kept or used after BuildSalon returns.
    auto managerTemplate = engine::MakeTemplate("GameManager", [&wiring](engine::SceneObject& root) {
        auto& manager = root.AddComponent<game::GameManager>();
        manager.game = wiring.toolRoot;
        manager.hairPiece = wiring.resources->LoadTemplate(kHairPiecePath);
        manager.hairAtlas = LoadTexture(*wiring.resources, "hair/hairAtlas");
        manager.stubbleTexture = LoadTexture(*wiring.resources, "hair/stubbleTexture");
        manager.transparentTexture = LoadTexture(*wiring.resources, "hair/transparentTexture");
        LoadHairColorTables(*wiring.resources, manager);
        // Added before the customers are registered, since their templates are built with this
        // library. It sits on the manager's own object so that both have the same lifetime.
        auto& content = root.AddComponent<SalonContent>(*wiring.resources);
        RegisterCustomerTemplates(*wiring.resources, content.library, manager);
    });
    engine::SceneObject& managerObject = scene.Instantiate(*managerTemplate);
    auto& manager = *managerObject.GetComponent<game::GameManager>();
    // From here on the fields are set on the live instance, after Instantiate has returned.
    // Anything the manager needs as it wakes belongs in the template above instead.
    manager.MainCamera = cameraObject;
    AddSounds(resources, managerObject, toolRoot, manager);
    AddPhotoCameras(scene, manager);
    BuildScreens(scene, manager);
    BuildProgression(scene, manager);
    AddSalonTools(toolRoot);
    // The bar's area exists only once BuildScreens has set gameCanvas. If it is not found, the
    // salon is still returned, with its tools but without their buttons.
    if (engine::Transform* toolBar = manager.gameCanvas ? manager.gameCanvas->transform.Find("ToolBar") : nullptr)
        BuildToolBar(toolBar->GetObject(), toolRoot);
    return managerObject;
}

// Sets the choice of style before InstantiateCharacter runs. SeatCustomer(3) leaves loadFromPhotos
// false and the photo name empty; a name as second argument turns the flag on. loadLast is cleared
// either way, so a value left from the menu's continue button does not carry over.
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
