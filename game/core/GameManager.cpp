#include "game/core/GameManager.h"

#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "game/hair/HairScript.h"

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
        case ColorType::BASE: table = &baseColors; break;
        case ColorType::SHADOW: table = &shadowColors; break;
        case ColorType::HIGHLIGHT: table = &highlightColors; break;
        default: return engine::Color::Magenta();
    }
    if (index < 0 || index >= static_cast<int>(table->size())) {
        engine::Log::Warning("GameManager: no hair colour {} in a table of {}", index, table->size());
        return engine::Color::Magenta();
    }
    return (*table)[index];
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
    engine::SceneObject& first = scene.Instantiate(hairPiece, at, engine::Quaternion::Identity());
    engine::SceneObject& second = scene.Instantiate(hairPiece, at, engine::Quaternion::Identity());

    engine::Material base("Hair");
    const HairScript* strand = first.GetComponent<HairScript>();
    const engine::SceneObject* baseLayer = strand ? strand->hairBase.Get() : nullptr;
    const engine::MeshRenderer* renderer = baseLayer ? baseLayer->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer && renderer->material)
        base = *renderer->material;
    else
        engine::Log::Warning("GameManager: the hair strand template has no base material; the hair materials are plain");

    transparentMaterial = CopyWithTexture(base, transparentTexture);
    stubbleMaterial = CopyWithTexture(base, stubbleTexture);
    hairAtlasMaterial = CopyWithTexture(base, hairAtlas);

    scene.Destroy(first);
    scene.Destroy(second);
}

}  // namespace game
