/*
 * Runs the salon scene's frame loop and the state its screens, tools and customer share. Start
 * builds the hair materials first, then sets up the accessory piles and calm mode. Update measures
 * the frame, brings the loading overlay and nothingSelected up to date, refreshes the screens and
 * the drag state, and handles the back key last, once the rest has settled. InstantiateCharacter
 * seats a customer and copies loadLast and loadFromPhotos into it, so those flags must be set
 * before the call; SetClothing needs a customer already seated.
 */
#include "game/core/GameManager.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/MeshCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/character/CharacterScript.h"
#include "game/hair/HairGenerator.h"
#include "game/hair/HairScript.h"
#include "game/progression/ProgressionSystem.h"
#include "game/services/BackendSystem.h"
#include "game/tools/IsToolSelected.h"

namespace game {

namespace {

// Works on a copy, so that the three hair materials can share one base and still differ in
// texture. The copy takes the texture's name, or an empty name without a texture.
engine::MaterialRef CopyWithTexture(const engine::Material& base, const engine::TextureRef& texture) {
    auto copy = std::make_shared<engine::Material>(base);
    copy->SetMainTexture(texture);
    copy->name = texture ? texture->name : std::string{};
    return copy;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

bool Shown(const engine::Handle<engine::SceneObject>& screen) { return screen && screen->ActiveSelf(); }

// Any "*.png" directly in `folder`.
bool HasPicture(const std::filesystem::path& folder) {
    // A missing or unreadable folder sets ec, skips the loop and counts as empty. Subfolders are
    // not entered, which is why Update asks about "Photos" and "Photos/Last" separately.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".png") return true;
    return false;
}

}  // namespace

engine::Color GameManager::GetHairColor(int index, ColorType type) const {
    const std::vector<engine::Color>* table = nullptr;
    switch (type) {
        case ColorType::BASE:
            table = &baseColors;
            break;
        case ColorType::SHADOW:
            table = &shadowColors;
            break;
        case ColorType::HIGHLIGHT:
            table = &highlightColors;
            break;
        default:
            return engine::Color::Magenta();
    }
    // With 5 colours the indices 0 to 4 pass; 5 and -1 are logged and give magenta.
    if (index < 0 || index >= static_cast<int>(table->size())) {
        engine::Log::Warning("GameManager: no hair colour {} in a table of {}", index, table->size());
        return engine::Color::Magenta();
    }
    return (*table)[index];
}

std::int32_t GameManager::GetAccessoryIndex(const engine::SceneObject* accessoryObject) const {
    // An empty slot's Get() is null, so a null argument would otherwise match that slot and return
    // its index.
    if (!accessoryObject) return -1;
    for (std::size_t i = 0; i < accessoryObjects.size(); ++i)
        if (accessoryObjects[i].Get() == accessoryObject) return static_cast<std::int32_t>(i);
    return -1;
}

void GameManager::InstantiateCharacter(std::int32_t n) {
    engine::Log::Info("dollPrefab: {}", n);
    // Customer numbers start at 1, so customer 1 is template 0. A bad number leaves character as
    // it was.
    if (n < 1 || n > static_cast<std::int32_t>(characterPrefab.size()) || !characterPrefab[n - 1]) {
        engine::Log::Warning("GameManager: there is no customer {} among {} templates", n, characterPrefab.size());
        return;
    }
    engine::SceneObject& customer =
        GetScene().Instantiate(*characterPrefab[n - 1], GetTransform().Position(), engine::Quaternion::Identity());
    // Stored before the script is looked up: a customer without a CharacterScript is still in the
    // chair, but gets no offset, style name or tools.
    character = customer;
    if (auto* voice = customer.GetComponent<engine::AudioSource>()) voice->SetEnabled(toggleSound);

    auto* script = customer.GetComponent<CharacterScript>();
    if (!script) {
        engine::Log::Warning("GameManager: customer {} has no CharacterScript", n);
        return;
    }
    customer.transform.SetPosition(customer.transform.Position() + script->posOffset);
    script->loadLastHair = loadLast;
    script->loadFromPhotos = loadFromPhotos;
    // Padded to three digits: customer 4 gives "hairstyle_004".
    script->hairStyleFileName = fmt::format("hairstyle_{:03d}", n);

    for (engine::SceneObject* root : script->Generators())
        if (auto* generator = root ? root->GetComponent<HairGenerator>() : nullptr) generator->gameReferance = game;
    WireToolsTo(customer);
}

void GameManager::SetClothing(std::int32_t id) {
    engine::SceneObject* customer = character.Get();
    auto* script = customer ? customer->GetComponent<CharacterScript>() : nullptr;
    if (!script) {
        engine::Log::Warning("GameManager: no customer to dress");
        return;
    }
    script->presetSkin = id;
}

bool GameManager::IsPointerOverUI() const {
    engine::Scene& scene = GetScene();
    const engine::Input& input = GetApp().input;
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Find(scene);
    // With a touch down, the first finger decides alone. The exception for the customer below
    // applies to the mouse.
    if (input.TouchCount() > 0) return events && events->IsPointerOverSceneObject(input.GetTouch(0).fingerId);
    if (!events || !events->IsPointerOverSceneObject()) return false;

    const engine::Camera* camera = engine::Camera::Main(scene);
    const auto* tools = GetComponent<IsToolSelected>();
    // From here the pointer is over the UI; the answer turns to false only if a tool is in hand
    // and the ray meets the customer. Every hit is checked, not just the nearest, so something in
    // front of the customer does not hide it.
    if (!camera || !tools || !tools->isToolSelected) return true;
    std::vector<engine::RaycastHit> hits;
    if (engine::Physics::RaycastAll(scene, camera->ScreenPointToRay(input.MousePosition()), hits) == 0) return true;
    bool onCustomer = false;
    for (const engine::RaycastHit& hit : hits) {
        const engine::SceneObject& object = hit.collider->GetObject();
        engine::Log::Info("hit objects: {}", object.name);
        if (object.GetComponentInParent<CharacterScript>()) onCustomer = true;
    }
    return !onCustomer;
}

void GameManager::OpenSettingsUI() {
    if (settingsUI) settingsUI->SetActive(true);
}

void GameManager::CloseSettingsUI() {
    if (settingsUI) settingsUI->SetActive(false);
}

// A customer's own voice takes the same setting in InstantiateCharacter, so one seated after a
// flip starts with it.
void GameManager::ToggleSounds() {
    toggleSound = !toggleSound;
    if (auto* face = soundButton ? soundButton->GetComponent<engine::ui::Image>() : nullptr)
        face->sprite = toggleSound ? soundOn : soundOff;
    for (const auto& object : audioSources)
        if (auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr)
            source->SetEnabled(toggleSound);
}

void GameManager::SaveEverything() {
    engine::Preferences& prefs = GetApp().Prefs();
    // WriteTo has to come before Save, or the store would write out the old values. The log below
    // reads back from the store, so it shows these values even when Save fails.
    if (const auto* progression = ProgressionSystem::Of(this)) progression->WriteTo(prefs);
    if (!prefs.Save()) engine::Log::Warning("GameManager: the progress could not be saved; it stays in the game");
    engine::Log::Info("SaveEverything: level:{} coin: {} xp: {}", prefs.GetInt(ProgressionSystem::kLevelKey),
                      prefs.GetInt(ProgressionSystem::kCoinsKey), prefs.GetFloat(ProgressionSystem::kXpKey));
}

void GameManager::MeasureAvgFPS() {
    // nearbyint rounds halves to even: 59.5 reports 60, 58.5 reports 58.
    const auto fps = static_cast<std::int32_t>(std::nearbyint(avgFps));
    if (auto* backend = BackendSystem::Instance()) backend->AnalyticsLogEvent("average_fps", "fps", fps);
    // The three go back to zero together; a frame count kept from the old period would inflate the
    // next average.
    deltaTime = 0;
    fpsCounter = 0;
    avgFps = 0;
}

void GameManager::Start() {
    // The handler outlives the salon scene in the application; it acts only while this manager lives.
    GetApp().AddLowMemoryHandler([self = engine::Handle<GameManager>(this)] {
        if (!self) return;
        engine::Log::Warning("Low memory warning!");
        if (auto* backend = BackendSystem::Instance()) backend->AnalyticsLogEvent("Low memory warning!");
    });
    GetApp().sleepTimeout = -1;
    // A snapshot that Update does not refresh; only touchCount is read again each frame.
    touches = GetApp().input.Touches();
    touchCount = static_cast<std::int32_t>(touches.size());
    BuildHairMaterials();
    StartAccessories();  // accessory lists and the piles' first items
    ApplyCalmMode();     // the stored switch, and the menu music unless it is on
}

void GameManager::Update() {
    MeasureFrame();
    ShowLoadingOverlay();
    nothingSelected = !ToolOrMenuOpen();

    if (Shown(mainUI)) ResetScrollBar();
    if (Shown(photoGalleryUI) && noPhotoYetUI) {
        const engine::Application& app = GetApp();
        const bool empty =
            !HasPicture(app.DataFolder() / "Photos") && !HasPicture(app.DataFolder() / "Photos" / "Last");
        if (noPhotoYetUI->ActiveSelf() != empty) noPhotoYetUI->SetActive(empty);
    }
    if (characterBackButton && characterBackButton->ActiveSelf() != Shown(characterSelectorUI))
        characterBackButton->SetActive(Shown(characterSelectorUI));

    const engine::Input& input = GetApp().input;
    touchCount = input.TouchCount();
    // The order matters: clearing draggedItem first lets selected and the tool bar's scrolling
    // follow in the same frame.
    if (!accessoryDragged) draggedItem.Reset();
    if (!draggedItem) selected = false;
    // An accessory in the hand must not also swipe the tool bar.
    if (auto* bar = contentScroll ? contentScroll->GetComponentInParent<engine::ui::ScrollRect>() : nullptr)
        bar->horizontal = !draggedItem;

    AccessoryFrameStep();  // accessory piles, menus and the back button's lock
    if (input.GetKeyDown(engine::KeyCode::Escape) && !Shown(loadingUI)) OnBackKey();
}

void GameManager::OnApplicationPause(bool paused) {
    isPaused = paused;
    engine::Log::Info("isPaused: {}", TrueFalse(paused));
    if (!paused) ReplayAccessoryScaleIn(false);
}

void GameManager::OnApplicationFocus(bool focused) {
    isNotOnFocus = !focused;
    engine::Log::Info("isNotOnFocus: {}", TrueFalse(isNotOnFocus));
    if (focused) ReplayAccessoryScaleIn(true);
}

// Frames divided by seconds: 600 frames in 10 s give 60. Time without a customer is left out, and
// the totals carry over to the next customer, so a report can span several visits.
void GameManager::MeasureFrame() {
    if (character) {
        fpsCounter += 1;
        deltaTime += GetTime().deltaTime;
        // A frame of no length (a stalled clock) leaves the average as it was
        // instead of dividing by zero.
        if (deltaTime > 0) avgFps = fpsCounter / deltaTime;
        // The average has to be current before this call, which sends it and then clears it: 18000
        // frames in 300 s send 60.
        if (deltaTime >= kFpsReportSeconds) MeasureAvgFPS();
    }
    // Runs with or without a customer. A smoothed frame of 0.02 s gives 50; at zero the last value
    // stands.
    const float smooth = GetTime().smoothDeltaTime;
    if (smooth > 0) smoothTime = 1.0f / smooth;
}

void GameManager::ShowLoadingOverlay() {
    if (loadingUI && Shown(loadingUI) != isLoading) loadingUI->SetActive(isLoading);
}

// The screens are tried in a fixed order and the first one shown takes the press. On the main menu
// an open settings panel is closed first, and it takes a further press to save and quit.
void GameManager::OnBackKey() {
    // nothingSelected stays as this frame began: a press that puts a tool away
    // never also leaves the editing screen.
    if (!Shown(mainUI) && character && ToolOrMenuOpen()) PutToolsAway();

    if (Shown(mainUI)) {
        if (Shown(settingsUI)) {
            CloseSettingsUI();
        } else {
            SaveEverything();
            ResetScrollBar();
            engine::Log::Info("GameManager: the back key on the main menu quits the game");
            GetApp().Quit();
        }
    } else if (Shown(photoGalleryUI)) {
        BackFromGallery();
        SetLastSavedThumnail();
        ResetScrollBar();
    } else if (PhotoScreenShown()) {
        BackToEditingHair();
    } else if (Shown(characterSelectorUI)) {
        CloseCharacterSelectorUI();
        ResetScrollBar();
    } else if (character && !draggedItem && nothingSelected) {
        BackButton();
        ResetScrollBar();
    }

    // While an item is dragged the BackButton branch above is refused, so the press destroys the
    // item and leaves the customer seated; a later press can leave.
    if (accessoryDragged && draggedItem) {
        accessoryDragged = false;
        GetScene().Destroy(*draggedItem);
        draggedItem.Reset();
    }
    const auto* bar = scrollBar ? scrollBar->GetComponent<engine::ui::Scrollbar>() : nullptr;
    engine::Log::Info("scroll value: {}", bar ? bar->Value() : 0.0f);
}

void GameManager::ResetScrollBar() {
    if (auto* bar = scrollBar ? scrollBar->GetComponent<engine::ui::Scrollbar>() : nullptr) bar->SetValue(0);
}

void GameManager::BuildHairMaterials() {
    if (!hairPiece) {
        // Without a template the three materials are still made, so code that uses them finds a
        // textured material rather than null.
        engine::Log::Warning("GameManager: no hair strand template; the hair materials are plain");
        engine::Material plain("Hair");
        transparentMaterial = CopyWithTexture(plain, transparentTexture);
        stubbleMaterial = CopyWithTexture(plain, stubbleTexture);
        hairAtlasMaterial = CopyWithTexture(plain, hairAtlas);
        return;
    }
    engine::Scene& scene = GetScene();
    const engine::Vector3 at = GetTransform().Position();
    engine::SceneObject& first = scene.Instantiate(*hairPiece, at, engine::Quaternion::Identity());
    engine::SceneObject& second = scene.Instantiate(*hairPiece, at, engine::Quaternion::Identity());

    // The base starts plain and is replaced only if the strand, its base layer, the renderer and
    // the material are all found. It is a copy by value, so it does not depend on the strand that
    // is destroyed below.
    engine::Material base("Hair");
    const HairScript* strand = first.GetComponent<HairScript>();
    const engine::SceneObject* baseLayer = strand ? strand->hairBase.Get() : nullptr;
    const engine::MeshRenderer* renderer = baseLayer ? baseLayer->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer && renderer->material)
        base = *renderer->material;
    else
        engine::Log::Warning(
            "GameManager: the hair strand template has no base material; the hair materials are plain");

    transparentMaterial = CopyWithTexture(base, transparentTexture);
    stubbleMaterial = CopyWithTexture(base, stubbleTexture);
    hairAtlasMaterial = CopyWithTexture(base, hairAtlas);

    scene.Destroy(first);
    scene.Destroy(second);
}

}  // namespace game
