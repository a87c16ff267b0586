#include "game/tools/Rubber.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/tools/StrandReach.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kAnimTimerMin = 1, kAnimTimerMax = 5;
// Where a tied ponytail hangs from, and how each side leans.
constexpr engine::Vector3 kPonytailRoot{0, 0.8f, 0};
constexpr float kLeftLean = -45, kRightLean = 230;

}  // namespace

void Rubber::Update() {
    animTimer -= GetTime().deltaTime;
    const engine::Input& input = GetApp().input;
    if (!Pointer::Held(input)) {
        Silence();
        return;
    }
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->IsPointerOverUI()) return;
    ToolPointer::HitsAt(GetScene(), Pointer::Position(input), hits_);
    for (const engine::RaycastHit& hit : hits_) {
        if (!hit.collider) {
            Silence();
            continue;
        }
        HairScript* strand = StrandReach::StrandOf(hit.collider);
        if (!strand) continue;
        if (animTimer <= 0) animTimer = GetRandom().Range(kAnimTimerMin, kAnimTimerMax);
        if ((strand->isShaved || strand->isStubble) && strand->isRubberBandHair) Tie(*strand, hit);
    }
}

void Rubber::Tie(HairScript& strand, const engine::RaycastHit& hit) {
    if (engine::AudioSource* source = Source()) {
        if (!source->IsPlaying()) source->SetClip(sound);
        source->loop = false;
        if (!source->IsPlaying()) source->Play();
    }
    engine::Transform& transform = strand.GetTransform();
    if (strand.ponyTailLeft) {
        engine::Log::Info("PONYTAIL LEFT FOUND");
        transform.SetLocalEulerAngles({0, 0, kLeftLean});
        transform.SetPosition(kPonytailRoot);
    }
    if (strand.ponyTailRight) {
        engine::Log::Info("PONYTAIL RIGHT FOUND");
        transform.SetLocalEulerAngles({0, 0, kRightLean});
        transform.SetPosition(kPonytailRoot);
    }
    strand.isShaved = false;
    strand.isStubble = false;
    strand.width = kPonytailWidth;
    strand.length = kPonytailLength;
    strand.hairStyle = HairScript::HairStyle::rubberBand;
    strand.Refresh(false, false);
    detectedObject = hit.collider->GetObject();
    RefreshTextures();
}

void Rubber::RefreshTextures() {
    HairScript* strand = StrandReach::StrandOf(detectedObject.Get());
    if (!strand) return;
    for (HairLayer layer : {HairLayer::Base, HairLayer::Shadow, HairLayer::Highlight})
        if (engine::MeshRenderer* renderer = strand->Layer(layer).meshRenderer.Get(); renderer && renderer->material)
            renderer->material = std::make_shared<engine::Material>(*renderer->material);
}

}  // namespace game
