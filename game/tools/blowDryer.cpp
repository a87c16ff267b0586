/*
 * Runs the dryer as a small state machine over the press, driven by tapTimer and a few flags.
 * Update first applies the blowing decided in earlier frames, then handles press and release, and
 * last, while the pointer is held, moves through tap sound, start sound and running loop.
 * LookAtClick does the work of a blowing frame on the strands and the air object, and AirOff with
 * a deactivation of that object undoes it on release, on a press over the UI and on disabling.
 */
#include "game/tools/blowDryer.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/ForceField.h"
#include "engine/render/WindZone.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/hair/HairScript.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

using engine::Vector3;

constexpr float kEnabledAnimTimer = 0.25f;
// The tap timer counts down from 0.25 while held off the UI, so it reaches kLoopAfter after 0.3 s
// and passes kLongPress after 0.35 s. Below the lowest value it stops counting.
constexpr float kPressTapTimer = 0.25f, kReleaseTapTimer = 0.5f, kLowestTapTimer = -3;
// The loop starts once the press is this far past its tap time; a press past
// kLongPress ends with the switch-off sound.
constexpr float kLoopAfter = -0.05f, kLongPress = -0.1f;
constexpr float kWind = 50;
constexpr float kPush = 160;
// Nearer than this the push is as strong as here: a point right at the nozzle
// would otherwise be flung away without bound.
constexpr float kNearestPush = 0.5f;
constexpr float kTremble = 10;
constexpr float kHeadSway = 0.01f, kBeardSway = 0.25f;

bool OverUI() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsPointerOverUI();
}

}  // namespace

void blowDryer::FindHair() {
    hair.clear();
    for (HairScript* strand : GetScene().FindObjectsOfType<HairScript>()) hair.emplace_back(strand);
}

void blowDryer::Start() { progressExhausted = false; }

void blowDryer::OnEnable() { animTimer = kEnabledAnimTimer; }

void blowDryer::OnDisable() {
    SalonTool::OnDisable();
    // The running loop lowers the volume to kLoopVolume; this puts it back.
    if (engine::AudioSource* source = Source()) source->volume = 1;
    isBlowing = soundPlaying = false;
    AirOff();
    if (engine::SceneObject* air = blowdryer.Get()) air->SetActive(false);
}

// Zeroes the forces but leaves the object active; callers that want it gone also deactivate it.
void blowDryer::AirOff() {
    engine::SceneObject* air = blowdryer.Get();
    if (!air) return;
    if (auto* zone = air->GetComponent<engine::WindZone>()) zone->windMain = 0;
    if (auto* field = air->GetComponent<engine::ForceField>()) field->directionZ = 0;
}

void blowDryer::Update() {
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->blowDryerProgress = progress;
    const float dt = GetTime().deltaTime;
    animTimer -= dt;
    // Strands destroyed since the last frame are dropped first, so a list of dead handles counts
    // as empty and is searched for again. With no strand in the scene that search runs every
    // frame.
    std::erase_if(hair, [](const engine::Handle<HairScript>& strand) { return !strand; });
    if (hair.empty()) FindHair();
    const engine::Input& input = GetApp().input;
    engine::AudioSource* source = Source();

    // Tested before this frame's input, so blowing that is switched on further down first moves
    // hair in the next frame.
    if (isBlowing) {
        LookAtClick(ToolPointer::WorldPosition(GetScene(), Pointer::Position(input)));
        FacialHairEffect();
        if (auto* field = blowdryer ? blowdryer->GetComponent<engine::ForceField>() : nullptr) field->directionZ = 1;
    } else {
        Silence();
        soundPlaying = false;
    }
    if (ToolPointer::Pressed(input)) {
        startSoundPlayed = false;
        tapTimer = kPressTapTimer;
        if (source) {
            if (source->IsPlaying()) source->Stop();
            source->SetClip(nullptr);
        }
        if (OverUI()) {
            isBlowing = false;
            AirOff();
            if (engine::SceneObject* air = blowdryer.Get()) air->SetActive(false);
        } else {
            isTapped = true;
        }
    }
    if (ToolPointer::Released(input)) {
        tapPlayed = false;
        AirOff();
        if (engine::SceneObject* air = blowdryer.Get()) air->SetActive(false);
        // Only a press held off the UI for more than 0.35 s gets the switch-off sound; a shorter
        // one is just silenced. The test must come before tapTimer and isTapped are reset below.
        if (!isTapped && tapTimer < kLongPress && source && endSound)
            source->PlayOneShot(endSound, kLoopVolume);
        else
            Silence();
        startSoundPlayed = false;
        tapTimer = kReleaseTapTimer;
        isTapped = false;
        isBlowing = false;
    }
    if (!Pointer::Held(input)) return;
    const bool overUI = OverUI();
    if (!overUI) {
        if (tapTimer > kLowestTapTimer) tapTimer -= dt;
        isTapped = false;
    }
    // tapPlayed is set at the end of this method, so a new press plays its tap sound first and
    // gets here one held frame later.
    if (tapPlayed && !startSoundPlayed) {
        if (overUI) {
            Silence();
        } else {
            if (source) {
                source->SetClip(startSound);
                source->loop = false;
                source->Play();
            }
            engine::Log::Info("STARTSOUND");
            startSoundPlayed = true;
            isBlowing = true;
        }
    }
    if (tapTimer <= kLoopAfter && source) {
        source->SetClip(sound);
        source->loop = true;
        // soundPlaying lets the loop start once instead of restarting every held frame, and
        // startSoundPlayed keeps it from running before the dryer has switched on.
        if (!soundPlaying && startSoundPlayed) {
            source->SetClip(loopSound);
            source->volume = kLoopVolume;
            source->Play();
            soundPlaying = true;
        }
    }
    if (!tapPlayed && !overUI) {
        Silence();
        if (source && tapSound) source->PlayOneShot(tapSound);
        tapPlayed = true;
    }
}

void blowDryer::LookAtClick(Vector3 pointer) {
    const float dt = GetTime().deltaTime;
    ProgressStep(dt);
    MarkCustomerChanged();
    const Vector3 at{pointer.x, pointer.y, 0};
    if (engine::SceneObject* air = blowdryer.Get()) {
        air->transform.SetPosition(at);
        if (auto* zone = air->GetComponent<engine::WindZone>()) zone->windMain = kWind;
        air->SetActive(true);
    }
    if (animTimer <= 0) animTimer = GetRandom().Range(7.0f, 10.0f);
    engine::Random& random = GetRandom();
    for (const engine::Handle<HairScript>& handle : hair) {
        HairScript* strand = handle.Get();
        if (!strand) continue;
        const engine::Transform& t = strand->GetTransform();
        for (int i = 0, n = strand->ActiveCount(); i < n; ++i) {
            Vector3& p = strand->controlPoints[i];
            const Vector3 away = t.TransformPoint(p) - at;
            const float f = away.Magnitude();
            Vector3 push;
            // Dividing by f turns the offset into a direction, so the push has length kPush * dt /
            // max(f, 0.5). With dt 0.02 that is 1.6 at distance 2, and 6.4 at any distance of 0.5
            // or less. A zero or non-finite distance gets only the tremble.
            if (f > 0 && std::isfinite(f)) push = away * (kPush * dt / (f * std::max(f, kNearestPush)));
            push.x += random.Range(-1.0f, 1.0f) * kTremble * dt;
            push.y += random.Range(-1.0f, 1.0f) * kTremble * dt;
            // Control points are local to the strand while the push was worked out in world space,
            // so it is turned back before it is added.
            p += t.InverseTransformDirection(push);
        }
        if (!strand->isFacialHair) strand->ToolEffect(kHeadSway);
    }
}

void blowDryer::FacialHairEffect() {
    for (const engine::Handle<HairScript>& handle : hair)
        if (HairScript* strand = handle.Get(); strand && strand->isFacialHair) strand->ToolEffect(kBeardSway);
}

}  // namespace game
