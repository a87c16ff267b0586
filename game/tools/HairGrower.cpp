/*
 * Grows strands back while the pointer is held, in one of two modes chosen by growFacial.
 * DecidePress is tried each held frame until a strand is met; from then on GrowHair handles front
 * hair or beard and GrowRearHair the hair behind the customer, both through GrowTo and Revive. The
 * passes share found_, which each search refills, and grew_, which Grown is given once after both
 * to drive sound and sparkle. Releasing the pointer clears the press flags.
 */
#include "game/tools/HairGrower.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/ToolOverlap.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kEnabledAnimTimer = 0.25f;
constexpr float kSparkleZ = 5;
constexpr float kEndVolume = 0.5f;
constexpr float kGrowSway = 0.25f;

// The length after growing `by`, never past `limit`; a length that is not a
// number is left alone rather than spread by the rebuild.
bool GrowTo(HairScript& strand, float by, float limit) {
    if (!std::isfinite(strand.length) || !std::isfinite(limit)) return false;
    // With length 2.9, growth 0.2 and limit 3 the result is 3. A strand already past the limit
    // would be shortened here, so callers first test that it is below it.
    strand.length = std::min(strand.length + by, limit);
    return true;
}

}  // namespace

// The beard has its own progress and exhausted flag beside the base tool's progress, so they are
// cleared here as well.
void HairGrower::ResetProgress() {
    SalonTool::ResetProgress();
    beardProgress = 0;
    beardProgressExhausted = false;
}

void HairGrower::Start() {
    if (engine::SceneObject* effect = hairGrowEffect.Get()) ps = effect->GetComponent<engine::ParticleSystem>();
}

void HairGrower::OnEnable() { animTimer = kEnabledAnimTimer; }

void HairGrower::SetSparkle(bool on) {
    engine::ParticleSystem* sparkle = ps.Get();
    if (!sparkle) return;
    sparkle->emissionEnabled = on;
    // Growth calls this every frame, so Play is left out while the effect is already emitting.
    if (on && !sparkle->IsEmitting()) sparkle->Play();
}

void HairGrower::Update() {
    if (ProgressionSystem* progression = ProgressionSystem::Find()) {
        progression->hairGrowProgress = progress;
        progression->beardGrowerProgress = beardProgress;
    }
    animTimer -= GetTime().deltaTime;
    const engine::Input& input = GetApp().input;
    const GameManager* manager = GameManager::Instance();
    if (ToolPointer::Pressed(input) && manager && manager->IsPointerOverUI()) return;
    if (Pointer::Held(input)) {
        const engine::Vector3 screen = Pointer::Position(input);
        // A press that began beside the hair can still take hold when the pointer is dragged onto
        // a strand.
        if (!bClicking) DecidePress(screen);
        if (bFrontOfCharacter || bBehindCharacter) {
            const engine::Vector3 pointer = ToolPointer::WorldPosition(GetScene(), screen);
            grew_ = false;
            GrowHair(pointer);
            GrowRearHair(pointer);
            Grown(grew_);
        }
    } else {
        bClicking = bFrontOfCharacter = bBehindCharacter = false;
        Silence();
        SetSparkle(false);
        // facialHairHit blocks rear growth, so a switch from beard to hair in mid-press holds it
        // back until this release.
        hairHit = facialHairHit = false;
    }
    if (ToolPointer::Released(input))
        if (engine::AudioSource* source = Source(); source && !source->IsPlaying() && endSound)
            source->PlayOneShot(endSound, kEndVolume);
}

void HairGrower::DecidePress(engine::Vector3 screen) {
    auto decide = [this](const HairScript& strand) {
        bClicking = true;
        (strand.isBehindCharacter ? bBehindCharacter : bFrontOfCharacter) = true;
    };
    ToolPointer::HitsAt(GetScene(), screen, rayHits_);
    for (const engine::RaycastHit& hit : rayHits_)
        if (const HairScript* strand = ToolPointer::StrandOf(hit)) decide(*strand);
    if (bClicking) return;
    // A beard shaved to the skin leaves nothing a ray can meet: the shaved and
    // stubble strands inside the circle decide instead, so they can grow again.
    const engine::Vector3 pointer = ToolPointer::WorldPosition(GetScene(), screen);
    ToolOverlap::Sphere(GetScene(), {pointer.x, pointer.y, 0}, kRadius, found_);
    for (engine::MeshCollider* collider : found_)
        if (const HairScript* strand = collider->GetObject().GetComponentInParent<HairScript>();
            strand && (strand->isShaved || strand->isStubble))
            decide(*strand);
}

// The growing loop and the sparkle follow whether anything grew in this frame.
void HairGrower::Grown(bool grew) {
    SetSparkle(grew);
    if (grew) {
        PlayIfQuiet({sound}, true);
    } else if (engine::AudioSource* source = Source()) {
        // Only the loop flag is dropped, so the clip already sounding can play to its end instead
        // of being cut off.
        source->loop = false;
    }
}

void HairGrower::PlaceSparkle(engine::Vector3 pointer) {
    if (engine::SceneObject* effect = hairGrowEffect.Get())
        effect->transform.SetPosition({pointer.x, pointer.y, kSparkleZ});
}

void HairGrower::GrowHair(engine::Vector3 pointer) {
    const float dt = GetTime().deltaTime;
    ToolOverlap::Sphere(GetScene(), {pointer.x, pointer.y, 0}, kRadius, found_);
    PlaceSparkle(pointer);
    for (engine::MeshCollider* collider : found_) {
        HairScript* strand = collider->GetObject().GetComponentInParent<HairScript>();
        if (!strand) continue;
        if (animTimer <= 0) animTimer = GetRandom().Range(7.0f, 10.0f);
        const float before = strand->length;
        if (!growFacial) {
            hairRefreshMade = false;
            if (!strand->isFacialHair && before < strand->maxLength && !strand->isBehindCharacter &&
                GrowTo(*strand, dt * kFrontSpeed, strand->maxLength)) {
                hairHit = grew_ = true;
                Revive(*strand, *collider);
                hairRefreshMade = true;
            }
        } else {
            facialRefreshMade = false;
            // The smaller limit wins: a strand whose maxLength is below kBeardLength stops at its
            // maxLength.
            const float limit = std::min(kBeardLength, strand->maxLength);
            if (strand->isFacialHair && before < limit && GrowTo(*strand, dt * kBeardSpeed, limit)) {
                facialHairHit = grew_ = true;
                // This comes before Revive, which clears both flags read here and, through
                // RefreshTextures, gives the solid layer its material only on straight strands.
                if (strand->isStubble || strand->isShaved) strand->hairStyle = HairScript::HairStyle::straight;
                Revive(*strand, *collider);
                facialRefreshMade = true;
            }
        }
        MarkCustomerChanged();
    }
    // Progress depends on colliders in the circle, not on growth, so time over fully grown strands
    // is passed on too. Beard time goes to its own meter.
    if (found_.empty()) return;
    if (growFacial)
        ProgressStep(dt, beardProgress, beardMaxProgress, beardProgressExhausted, beardEarnableCoins);
    else
        ProgressStep(dt);
}

void HairGrower::GrowRearHair(engine::Vector3 pointer) {
    // The beard branch of GrowHair has no front or behind test, so nothing is left for this pass
    // in beard mode.
    if (growFacial) {
        PlaceSparkle(pointer);
        return;
    }
    const float dt = GetTime().deltaTime;
    ToolOverlap::Sphere(GetScene(), {pointer.x, pointer.y, 0}, kRadius, found_);
    PlaceSparkle(pointer);
    for (engine::MeshCollider* collider : found_) {
        HairScript* strand = collider->GetObject().GetComponentInParent<HairScript>();
        if (!strand) continue;
        if (animTimer <= 0) animTimer = GetRandom().Range(1.0f, 5.0f);
        // Cleared on each strand in the circle, front ones and fully grown ones included.
        strand->isCut = false;
        hairRefreshMade = false;
        if (strand->length < strand->maxLength && !strand->isFacialHair && !facialHairHit &&
            strand->isBehindCharacter && GrowTo(*strand, dt * kRearSpeed, strand->maxLength)) {
            hairHit = grew_ = true;
            Revive(*strand, *collider);
            hairRefreshMade = true;
            MarkCustomerChanged();
        }
    }
}

void HairGrower::Revive(HairScript& strand, engine::MeshCollider& collider) {
    // Both flags are cleared before Refresh so the rebuild no longer sees them set, and
    // detectedObject is set before RefreshTextures, which finds its strand through it.
    strand.isStubble = false;
    strand.isShaved = false;
    strand.ToolEffect(kGrowSway);
    strand.Refresh(false, false);
    detectedObject = collider.GetObject();
    RefreshTextures();
}

void HairGrower::RefreshTextures() {
    engine::SceneObject* object = detectedObject.Get();
    HairScript* strand = object ? object->GetComponentInParent<HairScript>() : nullptr;
    const GameManager* manager = GameManager::Instance();
    // Strands in the rubberBand style keep the materials they have.
    if (!strand || !manager || strand->hairStyle == HairScript::HairStyle::rubberBand) return;
    // These are the three layers HairBuzzer gives the stubble material, so a regrown strand gets
    // its hair look back.
    for (HairLayer layer : {HairLayer::Base, HairLayer::Shadow, HairLayer::Highlight})
        if (engine::Renderer* renderer = strand->Layer(layer).renderer.Get())
            renderer->material = manager->hairAtlasMaterial;
    if (strand->hairStyle == HairScript::HairStyle::straight)
        if (engine::Renderer* renderer = strand->Layer(HairLayer::Solid).renderer.Get())
            renderer->material = manager->hairAtlasMaterial;
}

}  // namespace game
