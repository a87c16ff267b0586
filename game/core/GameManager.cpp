#include "game/core/GameManager.h"

#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/MeshCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "game/character/CharacterScript.h"
#include "game/hair/HairGenerator.h"
#include "game/hair/HairScript.h"
#include "game/tools/IsToolSelected.h"

namespace game {

namespace {

engine::MaterialRef CopyWithTexture(const engine::Material& base, const engine::TextureRef& texture) {
    auto copy = std::make_shared<engine::Material>(base);
    copy->SetMainTexture(texture);
    copy->name = texture ? texture->name : std::string{};
    return copy;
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
    if (index < 0 || index >= static_cast<int>(table->size())) {
        engine::Log::Warning("GameManager: no hair colour {} in a table of {}", index, table->size());
        return engine::Color::Magenta();
    }
    return (*table)[index];
}

std::int32_t GameManager::GetAccessoryIndex(const engine::SceneObject* accessoryObject) const {
    if (!accessoryObject) return -1;
    for (std::size_t i = 0; i < accessoryObjects.size(); ++i)
        if (accessoryObjects[i].Get() == accessoryObject) return static_cast<std::int32_t>(i);
    return -1;
}

void GameManager::InstantiateCharacter(std::int32_t n) {
    engine::Log::Info("dollPrefab: {}", n);
    if (n < 1 || n > static_cast<std::int32_t>(characterPrefab.size()) || !characterPrefab[n - 1]) {
        engine::Log::Warning("GameManager: there is no customer {} among {} templates", n, characterPrefab.size());
        return;
    }
    engine::SceneObject& customer =
        GetScene().Instantiate(*characterPrefab[n - 1], GetTransform().Position(), engine::Quaternion::Identity());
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
    script->hairStyleFileName = fmt::format("hairstyle_{:03d}", n);

    for (engine::SceneObject* root : script->Generators())
        if (auto* generator = root ? root->GetComponent<HairGenerator>() : nullptr) generator->gameReferance = game;
    // The salon tools on `game` (tool bar swipe, current tool, foam, shaving cream
    // and every tool's characterSpine) take the customer here as they join the salon.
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
    if (input.TouchCount() > 0) return events && events->IsPointerOverSceneObject(input.GetTouch(0).fingerId);
    if (!events || !events->IsPointerOverSceneObject()) return false;

    const engine::Camera* camera = engine::Camera::Main(scene);
    const auto* tools = GetComponent<IsToolSelected>();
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

void GameManager::Start() { BuildHairMaterials(); }

void GameManager::Update() {
    float smooth = GetTime().smoothDeltaTime;
    if (smooth > 0) smoothTime = 1.0f / smooth;
}

void GameManager::BuildHairMaterials() {
    if (!hairPiece) {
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
