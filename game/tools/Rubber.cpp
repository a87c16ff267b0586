/*
 * Ties hidden ponytail strands under the held pointer. Update casts a ray each frame and passes
 * every fitting strand to Tie, which places it through Hang, gives it its tied size and style, and
 * ends with RefreshTextures. Hang takes its starting point from PonytailRoot, and detectedObject
 * carries the strand from Tie to RefreshTextures.
 */
#include "game/tools/Rubber.h"

#include <cmath>
#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mathf.h"
#include "game/character/CharacterScript.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/tools/StrandReach.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kAnimTimerMin = 1, kAnimTimerMax = 5;
// Without a customer's crown to tie them at, ponytails hang from here.
constexpr engine::Vector3 kPonytailRoot{0, 0.8f, 0};
// The way each ponytail sets off from the crown, in degrees on the screen:
// out to its side and down.
constexpr float kLeftHang = 235, kRightHang = -55;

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
        // Tie clears both flags, so a strand it has tied fails this test in the next frame and is
        // not tied again while the pointer stays held.
        if ((strand->isShaved || strand->isStubble) && strand->isRubberBandHair) Tie(*strand, hit);
    }
}

void Rubber::Tie(HairScript& strand, const engine::RaycastHit& hit) {
    if (engine::AudioSource* source = Source()) {
        // The clip is set only on a quiet source, so a second ponytail tied meanwhile does not
        // interrupt the sound.
        if (!source->IsPlaying()) source->SetClip(sound);
        source->loop = false;
        if (!source->IsPlaying()) source->Play();
    }
    if (strand.ponyTailLeft) {
        engine::Log::Info("PONYTAIL LEFT FOUND");
        Hang(strand, kLeftHang, -1);
    }
    // With both flags set the right side wins, because Hang overwrites position and angle; with
    // neither, the strand grows where it is.
    if (strand.ponyTailRight) {
        engine::Log::Info("PONYTAIL RIGHT FOUND");
        Hang(strand, kRightHang, 1);
    }
    strand.isShaved = false;
    strand.isStubble = false;
    strand.width = kPonytailWidth;
    strand.length = kPonytailLength;
    strand.hairStyle = HairScript::HairStyle::rubberBand;
    strand.Refresh(false, false);
    // Must be set before RefreshTextures, which finds the strand through it.
    detectedObject = hit.collider->GetObject();
    RefreshTextures();
}

void Rubber::Hang(HairScript& strand, float angle, float side) const {
    engine::Transform& transform = strand.GetTransform();
    // The world position comes first, because the angle below is worked out from the local
    // position it produces.
    transform.SetPosition(PonytailRoot() + engine::Vector3{side * kSideOffset, -kDownOffset, 0});
    // A strand grows along its root's place in its parent, turned by its own
    // rotation: turn it so that the chain sets off at `angle` on the screen.
    const engine::Vector3 root = transform.LocalPosition();
    // Example with an unrotated, unscaled parent at the origin and the default root: the left
    // ponytail sits at (-1.6, 0.2), so along is about 172.9 and the local angle is 235 - 0 - 172.9
    // = 62.1. The right one sits at (1.6, 0.2) and gets -55 - 7.1 = -62.1, its mirror image. A
    // root at exactly zero has no direction and counts as 0.
    const float along = root.SqrMagnitude() > 0 ? std::atan2(root.y, root.x) * engine::Mathf::Rad2Deg : 0;
    const float parent = transform.Parent() ? transform.Parent()->EulerAngles().z : 0;
    transform.SetLocalEulerAngles({0, 0, angle - parent - along});
}

engine::Vector3 Rubber::PonytailRoot() const {
    const CharacterScript* customer = Customer();
    const engine::SceneObject* crown = customer ? customer->accessorySlotHair.Get() : nullptr;
    if (!crown) return kPonytailRoot;
    const engine::Vector3 at = crown->transform.Position();
    // Only x and y follow the crown; the depth stays at the fixed root's 0.
    return {at.x, at.y, kPonytailRoot.z};
}

void Rubber::RefreshTextures() {
    HairScript* strand = StrandReach::StrandOf(detectedObject.Get());
    if (!strand) return;
    // Copying the material keeps later changes to this ponytail's material from showing on other
    // strands that share it.
    for (HairLayer layer : {HairLayer::Base, HairLayer::Shadow, HairLayer::Highlight})
        if (engine::MeshRenderer* renderer = strand->Layer(layer).meshRenderer.Get(); renderer && renderer->material)
            renderer->material = std::make_shared<engine::Material>(*renderer->material);
}

}  // namespace game
