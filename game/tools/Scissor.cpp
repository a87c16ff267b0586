#include "game/tools/Scissor.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/MeshCollider.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/FallingClipping.h"
#include "game/tools/ToolPicture.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kEnabledAnimTimer = 0.25f;
constexpr float kAnimTimerMin = 7, kAnimTimerMax = 10;
// Scalp hair is never cut shorter than this; a moustache keeps a cut from
// kLeastMoustache up and gets kMoustacheInstead below it.
constexpr float kLeastCut = 0.5f;
constexpr float kLeastMoustache = 0.4f, kMoustacheInstead = 0.45f;
// A clipping short enough to vanish between pixels is drawn a little longer.
constexpr float kLeastClipping = 0.4f;
// Rays of a sweep are at most this far apart in the world: less than the
// narrowest strand, so none slips between two of them.
constexpr float kSweepSpacing = 0.1f;
// A sweep never casts more rays than this in one step (a jump across the screen).
constexpr int kMostSweepRays = 256;

}  // namespace

void Scissor::OnEnable() {
    animTimer = kEnabledAnimTimer;
    sweeping_ = false;
}

void Scissor::Update() {
    const engine::Input& input = GetApp().input;
    if (Pointer::Held(input)) heldScreen_ = Pointer::Position(input);
}

void Scissor::FixedUpdate() {
    const float step = GetTime().deltaTime;
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->scissorProgress = progress;
    animTimer -= step;
    cutThisStep_.clear();
    const engine::Input& input = GetApp().input;
    if (!Pointer::Held(input)) {
        // The frames since the last step moved the pointer on before it let go.
        if (sweeping_ && Sweep(heldScreen_) && refreshMade) ProgressStep(step);
        Silence();
        if (engine::SceneObject* picture = scissor.Get()) picture->SetActive(false);
        sweeping_ = false;
        return;
    }
    const engine::Vector3 screen = Pointer::Position(input);
    heldScreen_ = screen;
    const engine::Vector3 world = ToolPointer::WorldPosition(GetScene(), screen);
    if (engine::SceneObject* picture = scissor.Get()) {
        picture->SetActive(true);
        picture->transform.SetPosition({world.x, world.y, ToolPicture::kPictureZ});
    }
    // The first step of a stroke looks at the pointer only.
    if (!sweeping_) lastScreen_ = screen;
    const bool anyHit = Sweep(screen);
    sweeping_ = true;
    if (anyHit && refreshMade) ProgressStep(step);
}

bool Scissor::Sweep(engine::Vector3 to) {
    const engine::Scene& scene = GetScene();
    const engine::Camera* camera = engine::Camera::Main(scene);
    const engine::Vector3 from = lastScreen_;
    lastScreen_ = to;
    if (!camera) return false;
    const float way = engine::Vector3::Distance(camera->ScreenToWorldPoint(from), camera->ScreenToWorldPoint(to));
    const int rays = std::clamp(static_cast<int>(std::ceil(way / kSweepSpacing)), 1, kMostSweepRays);
    bool anyHit = false;
    for (int i = 1; i <= rays; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rays);
        if (ToolPointer::HitsAt(scene, *camera, from + (to - from) * t, hits_) == 0) continue;
        anyHit = true;
        for (const engine::RaycastHit& hit : hits_) Cut(hit);
    }
    return anyHit;
}

void Scissor::Cut(const engine::RaycastHit& hit) {
    if (animTimer <= 0) animTimer = GetRandom().Range(kAnimTimerMin, kAnimTimerMax);
    HairScript* strand = ToolPointer::StrandOf(hit);
    if (!strand || std::find(cutThisStep_.begin(), cutThisStep_.end(), strand) != cutThisStep_.end()) return;
    const float lengthBefore = strand->length;
    PlayIfQuiet(sound, false);
    cutSize = strand->GetCutSize(hit.point);
    // A cut through a broken strand (no finite cut point) would leave it with no
    // length at all: leave it as it is.
    if (!std::isfinite(cutSize)) return;
    if (cutSize < kLeastCut && !strand->isBajusz) cutSize = kLeastCut;
    if (cutSize < kLeastMoustache && strand->isBajusz) cutSize = kMoustacheInstead;
    if (cutSize >= strand->length) {
        refreshMade = false;
        return;
    }
    cutHairSize = std::abs(strand->length - cutSize);
    strand->length = cutSize;
    strand->isCut = true;
    cutHairSize = std::max(cutHairSize, kLeastClipping);
    HairScript* clipping = FallingClipping::Make(*strand, hit.point, cutHairSize, go);
    FallingClipping::Split(*strand, clipping, cutHairSize, lengthBefore);
    if (clipping) clipping->Refresh(false, false);
    strand->Refresh(false, false);
    if (engine::MeshCollider* collider = strand->baseMC.Get())
        if (const engine::MeshFilter* filter = strand->baseMF.Get()) collider->SetSharedMesh(filter->mesh);
    cutThisStep_.push_back(strand);
    if (clipping) FallingClipping::Drop(*clipping, GetRandom());
    refreshMade = true;
    MarkCustomerChanged();
}

}  // namespace game
