/*
 * Runs one frame of an iron: press and release handling, then steam, shaping and the looped sound.
 * Steam reaches the strands through ShapePass, which reports touches through Touched into hairHit;
 * LoopSound reads that flag and clears it. A press or release over the UI ends the frame before
 * any shaping.
 */
#include "game/tools/StyleIron.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/core/Pointer.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/StraightHair.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kEnabledAnimTimer = 0.25f;

}  // namespace

void StyleIron::Start() {
    if (engine::SceneObject* steam = steamParticle.Get()) ps = steam->GetComponent<engine::ParticleSystem>();
}

void StyleIron::OnEnable() { animTimer = kEnabledAnimTimer; }

void StyleIron::Update() {
    // Stands ahead of the returns below, so the progress is passed on in frames without a held
    // pointer too.
    if (ProgressionSystem* progression = ProgressionSystem::Find()) ProgressField(*progression) = progress;
    animTimer -= GetTime().deltaTime;
    engine::ParticleSystem* steam = ps.Get();
    // Applied before Steam sets moduleEnabled, so emission is switched on one frame after the
    // first frame that steams.
    if (steam) steam->emissionEnabled = moduleEnabled;
    const engine::Input& input = GetApp().input;
    const GameManager* manager = GameManager::Instance();
    const bool overUI = manager && manager->IsPointerOverUI();
    if (ToolPointer::Pressed(input)) {
        OnPress(overUI);
        if (overUI) return;
    }
    if (ToolPointer::Released(input) && !OnRelease(overUI)) return;
    if (!Pointer::Held(input)) {
        Silence();
        return;
    }
    if (PausesOverUI() && overUI) return;
    const engine::Vector3 screen = Pointer::Position(input);
    // The straightener's sound follows the previous frame's touches.
    if (EndsWithSound()) {
        if (steam) steam->rateOverTime = kSteamRate;
        LoopSound();
        Steam(screen);
        return;
    }
    Steam(screen);
    // OnRelease sets the rate to zero, so each frame that steams restores it.
    if (steam) steam->rateOverTime = kSteamRate;
    LoopSound();
}

void StyleIron::OnPress(bool overUI) {
    engine::AudioSource* source = Source();
    if (!source) return;
    if (source->IsPlaying()) source->Stop();
    source->SetClip(nullptr);
    if (!overUI && hairHit && sound) source->PlayOneShot(sound);
}

bool StyleIron::OnRelease(bool overUI) {
    hairHit = false;
    moduleEnabled = false;
    if (engine::ParticleSystem* steam = ps.Get()) {
        steam->Stop();
        steam->rateOverTime = 0;
    }
    // The steam is already stopped by now, even for a release over the UI; the end sound and the
    // rest of Update are what is skipped.
    if (overUI) return false;
    if (EndsWithSound())
        if (engine::AudioSource* source = Source(); source && endSound) source->PlayOneShot(endSound);
    return true;
}

void StyleIron::Steam(engine::Vector3 screen) {
    moduleEnabled = true;
    if (engine::ParticleSystem* steam = ps.Get(); steam && !steam->IsPlaying()) steam->Play();
    const engine::Vector3 world = ToolPointer::WorldPosition(GetScene(), screen);
    if (engine::SceneObject* cloud = steamParticle.Get()) cloud->transform.SetPosition({world.x, world.y, kSteamZ});
    ShapePass(screen);
}

void StyleIron::LoopSound() {
    engine::AudioSource* source = Source();
    if (!source) return;
    if (!hairHit) {
        source->loop = false;
        return;
    }
    // The clip is set only while the source is quiet, so a running loop is not interrupted.
    if (!source->IsPlaying()) source->SetClip(loopSound);
    source->loop = true;
    if (!source->IsPlaying()) source->Play();
    // The touch is used up here: without a new one before the next call, the loop flag goes off
    // and the clip plays to its end.
    hairHit = false;
}

void StraightHair::Touched() {
    StyleIron::Touched();
    engine::Log::Info("hairhit: True");
}

}  // namespace game
