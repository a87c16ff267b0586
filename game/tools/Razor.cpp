#include "game/tools/Razor.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MeshCollider.h"
#include "game/character/CharacterScript.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/FallingClipping.h"
#include "game/tools/PointerEffector.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kEnabledAnimTimer = 0.25f;
// Below this squared distance the pointer has not moved.
constexpr float kStillPointer = 9.99999944e-11f;
// Long strands are cut back to the touched point; shorter ones lose a fixed
// 2 to 2.5 when touched far out, else half their length.
constexpr float kLongStrand = 3;
constexpr float kFixedCutMin = 2, kFixedCutMax = 2.5f;
// What is left of a shaved strand, and the strands the razor shaves outright.
constexpr float kShavedLength = 0.05f;
constexpr float kShaveBelow = 0.5f;
constexpr float kShaveOffBelow = 0.6f;
constexpr float kShavedCutSize = 0.1f;
constexpr float kCutWidth = 0.5f;

float FrontSort(const engine::RaycastHit& hit) {
    const auto* sort = hit.collider->GetObject().GetComponent<LayerSort>();
    return sort ? static_cast<float>(sort->calculatedSort) : 0;
}

}  // namespace

void Razor::OnEnable() { animTimer = kEnabledAnimTimer; }

void Razor::Update() {
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->razorProgress = progress;
    animTimer -= GetTime().deltaTime;
    const engine::Input& input = GetApp().input;
    engine::SceneObject* effector = shavingEffector.Get();
    if (Pointer::Held(input)) {
        const GameManager* manager = GameManager::Instance();
        if (manager && manager->IsPointerOverUI()) {
            if (effector) PointerEffector::Off(*effector);
        } else {
            const engine::Vector3 screen = Pointer::Position(input);
            mousePosition = ToolPointer::WorldPosition(GetScene(), screen);
            if ((mousePosition - prevPos).SqrMagnitude() >= kStillPointer) {
                HairShave(screen);
                if (effector) PointerEffector::On(*effector, mousePosition);
            }
        }
        prevPos = mousePosition;
    }
    if (ToolPointer::Released(input)) {
        Silence();
        if (effector) PointerEffector::Calm(*effector);
        mousePosition = prevPos = {};
    }
}

void Razor::HairShave(engine::Vector3 screen) {
    const int count = ToolPointer::HitsAt(GetScene(), screen, hits_, layerMask);
    if (count == 0) return;
    engine::Log::Info("hits: {}", count);
    // The front-most by draw order; the nearer hit wins a tie.
    const engine::RaycastHit* front = &hits_[0];
    for (const engine::RaycastHit& hit : hits_)
        if (FrontSort(hit) > FrontSort(*front)) front = &hit;
    if (!front->collider) return;
    HairScript* strand = ToolPointer::StrandOf(*front);
    if (!strand) return;
    if (cutTimer <= 0) CutBack(*strand, *front);
    if (strand->isStubble || strand->length < kShaveOffBelow)
        ShaveOff(*strand, *front);
    else if (strand->isShaved)
        refreshMade = false;
    if (refreshMade) ProgressStep(GetTime().deltaTime);
}

void Razor::CutBack(HairScript& strand, const engine::RaycastHit& hit) {
    const float lengthBefore = strand.length;
    Feedback(strand, 7, 10);
    cutSize = strand.GetCutSize(hit.point);
    engine::Log::Info("cutsize: {}", cutSize);
    float cut;
    if (strand.length > kLongStrand)
        cut = strand.length - cutSize;
    else if (cutSize >= strand.length * 0.5f)
        cut = strand.length - GetRandom().Range(kFixedCutMin, kFixedCutMax);
    else
        cut = strand.length * 0.5f;
    // The fixed cut of a short strand can be more than it has (1 long, 2.2 off):
    // it loses what it has, never more, and its clipping is no longer than it was.
    cutHairSize = std::isfinite(cut) ? std::min(std::abs(cut), std::max(strand.length, 0.0f)) : 0;
    strand.length -= cutHairSize;
    strand.width = kCutWidth;
    strand.isCut = true;
    HairScript* clipping = FallingClipping::Make(strand, hit.point, cutHairSize, go);
    if (clipping) {
        DropHair(*clipping);
        clipping->Refresh(false, false);
    }
    strand.Refresh(false, false);
    detectedObject = hit.collider->GetObject();
    if (strand.length < kShaveBelow) {
        strand.length = kShavedLength;
        strand.isShaved = true;
        strand.hairStyle = HairScript::HairStyle::straight;
    }
    FallingClipping::Split(strand, clipping, cutHairSize, lengthBefore);
    strand.Refresh(false, false);
    MarkCustomerChanged();
}

void Razor::ShaveOff(HairScript& strand, const engine::RaycastHit& hit) {
    Feedback(strand, 1, 5);
    cutSize = kShavedCutSize;
    cutHairSize = std::abs(strand.length - kShavedCutSize);
    strand.length = kShavedLength;
    HairScript* clipping = FallingClipping::Make(strand, hit.point, cutHairSize, go);
    if (clipping) clipping->Refresh(false, false);
    strand.Refresh(false, false);
    if (clipping) DropHair(*clipping);
    detectedObject = hit.collider->GetObject();
    strand.isShaved = true;
    strand.hairStyle = HairScript::HairStyle::straight;
    strand.Refresh(false, false);
    MarkCustomerChanged();
    refreshMade = true;
}

void Razor::Feedback(const HairScript& strand, float minSeconds, float maxSeconds) {
    if (!strand.isShaved) PlayIfQuiet(razorSound, false);
    if (animTimer > 0) return;
    if (CharacterScript* customer = Customer()) customer->SadEmotion();
    animTimer = GetRandom().Range(minSeconds, maxSeconds);
}

void Razor::DropHair(HairScript& clipping) {
    // The shared atlas first, so that a stubble clipping keeps the stubble look
    // given after it rather than showing a corner of the atlas.
    clipping.RefreshTextures();
    if (clipping.isStubble) {
        clipping.baseTexture = clipping.highlightTexture = clipping.shadowTexture = stubbleTexture;
        const GameManager* manager = GameManager::Instance();
        if (engine::Renderer* renderer = clipping.baseRenderer.Get(); renderer && manager)
            renderer->material = manager->stubbleMaterial;
    }
    FallingClipping::Drop(clipping, GetRandom());
}

}  // namespace game
