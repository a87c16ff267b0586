#include "game/tools/HairBuzzer.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "game/character/CharacterScript.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/FallingClipping.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kEnabledAnimTimer = 0.5f;
constexpr float kAnimTimerMin = 7, kAnimTimerMax = 10;
// The press timer: set at each press, run down while held; the running sound
// starts once it is this far below zero (held 0.3 s), and it stops at the floor.
constexpr float kTapTimerStart = 0.1f;
constexpr float kRunningAfter = -0.2f;
constexpr float kTapTimerFloor = -3;
constexpr float kQuietEndVolume = 0.75f;
// The clipper cuts up to 0.3 short of the touched point, never below kLeastCut;
// a cut far out on the strand drops a tip 1 to 1.25 shorter than what came off.
constexpr float kCutJitter = 0.3f;
constexpr float kLeastCut = 0.1f;
constexpr float kTipShortMin = 1, kTipShortMax = 1.25f;
// Shorter than this, a strand becomes stubble of kStubbleLength.
constexpr float kStubbleBelow = 0.5f;
constexpr float kStubbleLength = 0.1f;
constexpr float kStubbleWidth = 0.5f;

}  // namespace

void HairBuzzer::OnEnable() { animTimer = kEnabledAnimTimer; }

void HairBuzzer::OnDisable() {
    SalonTool::OnDisable();
    soundPlaying = false;
    startSoundPlayed = false;
    isTapped = false;
}

void HairBuzzer::Update() {
    const float dt = GetTime().deltaTime;
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->hairCutMachineProgress = progress;
    animTimer -= dt;
    const engine::Input& input = GetApp().input;
    const GameManager* manager = GameManager::Instance();
    const bool overUI = manager && manager->IsPointerOverUI();
    if (ToolPointer::Pressed(input)) OnPress(overUI);
    if (ToolPointer::Released(input)) OnRelease(overUI);
    if (!Pointer::Held(input)) {
        Silence();
        return;
    }
    HairBuzz(Pointer::Position(input));
    if (!overUI) {
        if (tapTimer > kTapTimerFloor) tapTimer -= dt;
        isTapped = false;
    }
    RunningSound(overUI);
}

void HairBuzzer::OnPress(bool overUI) {
    startSoundPlayed = false;
    tapTimer = kTapTimerStart;
    if (engine::AudioSource* source = Source()) {
        if (source->IsPlaying()) source->Stop();
        source->SetClip(nullptr);
    }
    if (!overUI) isTapped = true;
}

void HairBuzzer::OnRelease(bool overUI) {
    if (overUI && !soundPlaying) return;
    // The switch-off sound plays as a one-shot: the source's own clip is taken
    // away in this same frame, since the pointer is up.
    engine::AudioSource* source = Source();
    const bool wasRunning = !isTapped && tapTimer < kRunningAfter && soundPlaying;
    if (source && endSound) source->PlayOneShot(endSound, wasRunning ? kQuietEndVolume : 1);
    soundPlaying = false;
    startSoundPlayed = false;
    isTapped = false;
    tapTimer = kTapTimerStart;
}

void HairBuzzer::RunningSound(bool overUI) {
    engine::AudioSource* source = Source();
    if (!source) return;
    if (!startSoundPlayed) {
        if (overUI) {
            source->SetClip(nullptr);
        } else {
            source->SetClip(startSound);
            source->Play();
            startSoundPlayed = true;
        }
    }
    if (tapTimer <= kRunningAfter) {
        source->SetClip(sound);
        source->loop = true;
        if (!soundPlaying) {
            source->Play();
            soundPlaying = true;
        }
        isTapped = false;
    }
}

void HairBuzzer::HairBuzz(engine::Vector3 screen) {
    const int count = ToolPointer::HitsAt(GetScene(), screen, hits_);
    for (const engine::RaycastHit& hit : hits_) {
        if (!hit.collider) continue;
        if (HairScript* strand = ToolPointer::StrandOf(hit)) Clip(*strand, hit);
        MarkCustomerChanged();
    }
    if (count > 0 && refreshMade) ProgressStep(GetTime().deltaTime);
}

void HairBuzzer::Clip(HairScript& strand, const engine::RaycastHit& hit) {
    const float lengthBefore = strand.length;
    if (animTimer <= 0) {
        if (CharacterScript* customer = Customer()) customer->SadEmotion();
        animTimer = GetRandom().Range(kAnimTimerMin, kAnimTimerMax);
    }
    if (strand.isStubble) {
        refreshMade = false;
        return;
    }
    const float touched = strand.GetCutSize(hit.point);
    // A cut through a broken strand (no finite cut point) leaves it as it is.
    if (!std::isfinite(touched)) return;
    cutSize = std::max(touched - GetRandom().Range(0.0f, kCutJitter), kLeastCut);
    if (cutSize < strand.length) {
        const float tip = cutSize >= strand.length * 0.5f
                              ? std::abs(strand.length - (cutSize + GetRandom().Range(kTipShortMin, kTipShortMax)))
                              : strand.length - cutSize;
        cutHairSize = std::max(tip, kLeastCut);
        strand.length = cutSize;
        HairScript* clipping = FallingClipping::Make(strand, hit.point, cutHairSize, go);
        FallingClipping::Split(strand, clipping, cutHairSize, lengthBefore);
        if (clipping) clipping->Refresh(false, false);
        strand.Refresh(false, false);
        if (clipping) FallingClipping::Drop(*clipping, GetRandom());
        detectedObject = hit.collider->GetObject();
        refreshMade = true;
    }
    strand.baseTexture = stubbleTexture;
    if (strand.length < kStubbleBelow) {
        strand.length = kStubbleLength;
        strand.isStubble = true;
        strand.hairStyle = HairScript::HairStyle::straight;
        strand.width = kStubbleWidth;
        strand.isCut = true;
        // The strand that just became stubble takes the stubble look, even when
        // this touch did not cut it (then detectedObject still names another).
        detectedObject = hit.collider->GetObject();
        RefreshTextures();
    }
    strand.Refresh(false, false);
}

void HairBuzzer::RefreshTextures() {
    const engine::SceneObject* detected = detectedObject.Get();
    HairScript* strand = detected ? detected->GetComponentInParent<HairScript>() : nullptr;
    const GameManager* manager = GameManager::Instance();
    if (!strand || !manager) return;
    for (HairLayer layer : {HairLayer::Base, HairLayer::Shadow, HairLayer::Highlight})
        if (engine::Renderer* renderer = strand->Layer(layer).renderer.Get())
            renderer->material = manager->stubbleMaterial;
}

}  // namespace game
