/*
 * Runs the shower as two states chosen each frame by the pointer: held goes through PlayShower,
 * released through StopShower. PlayShower collects the strands under the spray in
 * detectedHairScript, pays progress for them, moves the head and, once the delay is over, pushes
 * and wets hair and rinses foam. StopShower empties that list and sends the head home, which the
 * next Update calls carry out step by step. PutAway does the same at once.
 */
#include "game/tools/Shower.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/ForceField.h"
#include "engine/render/WindZone.h"
#include "engine/ui/Button.h"
#include "game/character/CharacterScript.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/ToolOverlap.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

using engine::Vector3;

constexpr float kEnabledAnimTimer = 0.25f;
// Compared with a squared distance, so the head counts as at rest within about 0.00001 units.
constexpr float kAtRest = 9.99999944e-11f;
constexpr float kHeadZ = 5;
constexpr int kHeadOrderRunning = 13000;
// The spray finds strands in this box around the pointer.
const Vector3 kSprayHalfExtents{1.5f, 7, 3};
constexpr float kCombedSeconds = 0.1f;
constexpr int kWetEvery = 4;
constexpr float kWetStrength = 0.01f;
// Strands below the head and this close to it sideways are pushed down, this fast.
constexpr float kPushReach = 3;
// Units per second: a frame of 0.02 s moves a strand's control points down by 0.4.
constexpr float kPushSpeed = 20;
// The water rinses foam this far to each side and this far below the head.
constexpr float kRinseHalfWidth = 1.5f, kRinseDepth = 7;
constexpr float kRinseBurst = 0.2f;
constexpr float kForceOn = 1;
constexpr float kWindOn = 25;

void AllStrands(const engine::Scene& scene, std::vector<engine::Handle<HairScript>>& into) {
    into.clear();
    for (HairScript* strand : scene.FindObjectsOfType<HairScript>()) into.emplace_back(strand);
}

void Rinse(engine::SceneObject* emitterObject, Vector3 below) {
    auto* emitter = emitterObject ? emitterObject->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!emitter) return;
    // The box hangs from the pointer, so its centre lies half the depth lower: with the pointer at
    // y 3 the centre is -0.5 and the box spans 3 down to -4. Its infinite half depth makes z
    // irrelevant.
    emitter->Expire({below.x, below.y - kRinseDepth / 2, 0},
                    {kRinseHalfWidth, kRinseDepth / 2, engine::Physics::kInfinity}, kRinseBurst);
}

}  // namespace

void Shower::FindHair() { AllStrands(GetScene(), hair); }

void Shower::ReleaseHair() {
    hair.clear();
    detectedHairScript.clear();
    hairGo = nullptr;
}

void Shower::Start() {
    // The rest mark moves to where the head stands at the start, so the return flight ends there.
    if (engine::SceneObject* rest = showerOriginalPos.Get(); rest && showerHead)
        rest->transform.SetPosition(showerHead->transform.Position());
    delay = kFirstDelay;
}

// The head shows while the shower is in hand and hides once it is put away.
void Shower::OnEnable() {
    animTimer = kEnabledAnimTimer;
    // The head is already at rest when the shower is picked up; without this flag the first
    // released frame would switch the tool off again.
    used_ = false;
    if (engine::SceneObject* head = showerHead.Get()) head->SetActive(true);
}

void Shower::OnDisable() {
    SalonTool::OnDisable();
    isPlaying = moduleEnabled = soundPlaying = false;
    if (engine::SceneObject* head = showerHead.Get()) head->SetActive(false);
}

bool Shower::HeadAtRest() const {
    const engine::SceneObject* head = showerHead.Get();
    const engine::SceneObject* rest = showerOriginalPos.Get();
    // A missing head or rest mark counts as at rest, so it cannot keep the shower from putting
    // itself away.
    return !head || !rest || (head->transform.Position() - rest->transform.Position()).SqrMagnitude() < kAtRest;
}

void Shower::Update() {
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->showerProgress = progress;
    const float dt = GetTime().deltaTime;
    animTimer -= dt;
    std::erase_if(hair, [](const engine::Handle<HairScript>& strand) { return !strand; });
    if (hair.empty()) FindHair();
    // moduleEnabled is set further down, so the emitters follow it one frame late.
    for (engine::ParticleSystem* emitter : {psShower.Get(), psSteam.Get()})
        if (emitter) emitter->emissionEnabled = moduleEnabled;

    // Runs before the pointer is handled: if a press comes during the flight, PlayShower places
    // the head afterwards and the pointer wins.
    if (engine::SceneObject* head = showerHead.Get(); showerReturn && head && showerOriginalPos) {
        const Vector3 home = showerOriginalPos->transform.Position();
        const Vector3 at = head->transform.Position();
        const Vector3 way = home - at;
        const float distance = way.Magnitude();
        // The step is per frame, not per second. From 4 units away the distance goes 2.5, 1, 0;
        // the last step lands exactly on the mark instead of overshooting, and a distance of zero
        // never reaches the division.
        head->transform.SetPosition(distance <= kReturnStep ? home : at + way * (kReturnStep / distance));
        if (HeadAtRest()) showerReturn = false;
    }

    const engine::Input& input = GetApp().input;
    if (ToolPointer::Pressed(input)) {
        // Each press starts the wait anew; until it runs out the water is seen and heard but does
        // not move or wet hair.
        delay = kPressDelay;
        used_ = true;
        if (engine::AudioSource* source = Source(); source && startSound) source->PlayOneShot(startSound);
    }
    if (ToolPointer::Released(input)) {
        if (engine::AudioSource* source = Source(); source && endSound) source->PlayOneShot(endSound);
        soundPlaying = false;
    }
    if (Pointer::Held(input)) {
        mousePosition = ToolPointer::WorldPosition(GetScene(), Pointer::Position(input));
        if (delay > 0) delay = std::max(0.0f, delay - dt);
        isPlaying = true;
        if (engine::AudioSource* source = Source()) {
            source->SetClip(sound);
            source->loop = true;
            if (!soundPlaying) source->PlayDelayed(kLoopDelay);
        }
        soundPlaying = true;
        PlayShower();
    } else {
        Silence();
        isPlaying = false;
        StopShower();
        moduleEnabled = false;
        SetWater(0, 0);
        SetHeadOrder(0);
        // Checked in every released frame, so the tool stays enabled until the flight home is
        // over.
        if (used_ && HeadAtRest()) {
            SetEnabled(false);
            return;
        }
    }

    // StopShower has emptied the list in a released frame, so this wets strands only while the
    // pointer is held, on every fourth frame.
    if (frame % kWetEvery == 0 && delay <= 0 && !detectedHairScript.empty()) {
        for (const engine::Handle<HairScript>& strand : detectedHairScript)
            if (HairScript* s = strand.Get()) s->ToolEffect(kWetStrength);
        MarkCustomerChanged();
    }
    ++frame;
}

void Shower::PlayShower() {
    const float dt = GetTime().deltaTime;
    const engine::SceneObject* head = showerHead.Get();
    // Read before the head is moved below, so strands are compared with its height from before
    // this move; without a head the pointer's height serves.
    const float headY = head ? head->transform.Position().y : mousePosition.y;
    ToolOverlap::Box(GetScene(), {mousePosition.x, mousePosition.y, 0}, kSprayHalfExtents, hits_);
    for (engine::MeshCollider* collider : hits_) {
        HairScript* strand = collider->GetObject().GetComponentInParent<HairScript>();
        if (!strand) continue;
        hairGo = strand;
        // The spray stays over the same strand for many frames, so the list is searched first to
        // keep each strand in it once.
        const bool known = std::any_of(detectedHairScript.begin(), detectedHairScript.end(),
                                       [strand](const engine::Handle<HairScript>& h) { return h.Get() == strand; });
        if (!known && strand->GetTransform().Position().y < headY) detectedHairScript.emplace_back(strand);
        // A strand already under the spray stays marked without another rebuild:
        // the push and its sway rebuild it on their own schedule.
        if (strand->IsCombed())
            strand->combTimer = kCombedSeconds;
        else
            strand->CombDetect(kCombedSeconds);
    }
    // Strands that are gone or no longer combed leave the list before the progress step, so water
    // that reaches no hair pays nothing.
    std::erase_if(detectedHairScript, [](const engine::Handle<HairScript>& h) { return !h || !h->IsCombed(); });
    if (!detectedHairScript.empty()) ProgressStep(dt);
    if (!toolsDisabled) SetButtons(false);
    if (animTimer <= 0) {
        if (CharacterScript* customer = Customer()) customer->HeadShake();
        animTimer = static_cast<float>(GetRandom().Range(2, 4));
    }
    for (engine::ParticleSystem* emitter : {psShower.Get(), psSteam.Get()})
        if (emitter && !emitter->IsEmitting()) emitter->Play();
    SetHeadOrder(kHeadOrderRunning);
    if (engine::SceneObject* moving = showerHead.Get()) {
        Vector3 at{mousePosition.x, mousePosition.y, kHeadZ};
        // Only the head is held up: with the pointer at y -5 it stays at maxDrag, while the spray
        // box, push and rinse still use the pointer's own height.
        if (at.y < maxDrag) at = {mousePosition.x, maxDrag, 0};
        moving->transform.SetPosition(at);
    }
    moduleEnabled = true;
    SetWater(kForceOn, kWindOn);
    if (delay > 0) return;
    for (const engine::Handle<HairScript>& handle : hair) {
        HairScript* strand = handle.Get();
        if (!strand) continue;
        const engine::Transform& t = strand->GetTransform();
        const Vector3 root = t.Position();
        if (root.y >= mousePosition.y || std::abs(root.x - mousePosition.x) > kPushReach) continue;
        // Control points are kept in the strand's own space, so world down is converted first;
        // added as it is, it would push a rotated strand the wrong way.
        const Vector3 down = t.InverseTransformDirection({0, -kPushSpeed * dt, 0});
        for (int i = 0, n = strand->ActiveCount(); i < n; ++i) strand->controlPoints[i] += down;
        strand->ToolEffect(kWetStrength);
    }
    if (const CharacterScript* customer = Customer())
        for (engine::SceneObject* foam :
             {customer->bubbles.Get(), customer->shavingCream.Get(), customer->hairGel.Get()})
            Rinse(foam, mousePosition);
}

void Shower::StopShower() {
    detectedHairScript.clear();
    // Update calls this in every released frame; the test keeps it from writing to the buttons
    // again each time.
    if (toolsDisabled) SetButtons(true);
    showerReturn = true;
    SetWater(0, 0);
}

void Shower::PutAway() {
    StopShower();
    isPlaying = false;
    moduleEnabled = false;
    soundPlaying = false;
    for (engine::ParticleSystem* emitter : {psShower.Get(), psSteam.Get()})
        if (emitter) emitter->Stop();
    if (engine::SceneObject* head = showerHead.Get(); head && showerOriginalPos)
        head->transform.SetPosition(showerOriginalPos->transform.Position());
    // StopShower has just asked for the flight home; the head is already there, so the request is
    // withdrawn.
    showerReturn = false;
    SetHeadOrder(0);
}

void Shower::SetButtons(bool interactable) {
    bool any = false;
    for (const engine::Handle<engine::SceneObject>& object : toDisableWhenActive)
        if (auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr) {
            button->interactable = interactable;
            any = true;
        }
    // The state changes only if a button was found; with none, the next call tries again.
    if (any) toolsDisabled = !interactable;
}

void Shower::SetWater(float forceZ, float wind) {
    engine::SceneObject* water = shower.Get();
    if (!water) return;
    if (auto* field = water->GetComponent<engine::ForceField>()) field->directionZ = forceZ;
    if (auto* zone = water->GetComponent<engine::WindZone>()) zone->windMain = wind;
}

void Shower::SetHeadOrder(int order) {
    if (auto* sprite = showerHead ? showerHead->GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->sortingOrder = order;
}

}  // namespace game
