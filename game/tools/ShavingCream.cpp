/*
 * Turns a pointer held over a strand into cream dabs, a looping sound and progress. Each frame
 * Update first takes the emitter, then handles press, release and hold in that order. A hold over
 * a strand returns early, which keeps the loop alive, while a frame that gets past the hold block
 * silences it.
 */
#include "game/tools/ShavingCream.h"

#include "engine/Application.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/core/Pointer.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kEnabledAnimTimer = 0.25f;

bool OverUI() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsPointerOverUI();
}

}  // namespace

void ShavingCream::OnEnable() { animTimer = kEnabledAnimTimer; }

engine::SceneObject* ShavingCream::CustomerEmitter(const CharacterScript& customer) const {
    return customer.shavingCream.Get();
}

void ShavingCream::Look(engine::ParticleSystem& emitter) const {
    // Thick white dabs that stay on the face for a minute unless shaved or rinsed.
    emitter.startLifetime = {50, 70};
    emitter.startSpeed = {0, 0.05f};
    emitter.startSize = {0.3f, 0.55f};
    emitter.startColor = {1, 1, 1, 1};
    emitter.shapeRadius = 0.2f;
    // With no gravity and no outside forces, a dab moves by nothing but its small start speed and
    // does not slide down the face.
    emitter.gravityModifier = 0;
    emitter.externalForcesMultiplier = 0;
    emitter.endSizeMultiplier = 1.1f;
    emitter.endAlphaMultiplier = 0.3f;
    emitter.sortingOrder = kFoamSortingOrder;
}

void ShavingCream::Update() {
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->shavingCreamProgress = progress;
    animTimer -= GetTime().deltaTime;
    TakeEmitter(shavingCreamParticles.Get());
    const engine::Input& input = GetApp().input;
    const engine::Vector3 screen = Pointer::Position(input);
    if (ToolPointer::Pressed(input)) {
        if (OverUI()) return;
        const engine::RaycastHit* hit = NearestHit(screen);
        engine::AudioSource* source = Source();
        if (hit && ToolPointer::StrandOf(*hit) && source && !source->IsPlaying() && startSound)
            source->PlayOneShot(startSound);
    }
    if (ToolPointer::Released(input)) {
        if (OverUI()) return;
        // soundPlaying tells that the spray loop was under way, so a press that never reached a
        // strand ends without the switch-off sound.
        if (engine::AudioSource* source = Source(); soundPlaying && source && source->IsPlaying() && endSound)
            source->PlayOneShot(endSound);
        soundPlaying = false;
    }
    if (Pointer::Held(input)) {
        if (OverUI()) return;
        if (const engine::RaycastHit* hit = NearestHit(screen)) {
            if (!ToolPointer::StrandOf(*hit)) return;
            Spray(ToolPointer::WorldPosition(GetScene(), screen));
            if (engine::AudioSource* source = Source()) {
                source->SetClip(loopSound);
                source->loop = true;
                // Started once per spray; a fresh delayed start in each held frame would keep
                // pushing the loop back.
                if (!soundPlaying) source->PlayDelayed(kLoopDelay);
            }
            soundPlaying = true;
            ProgressStep(GetTime().deltaTime);
            return;
        }
    }
    // Clearing the flag together with the clip lets the next touch on hair start the loop afresh.
    Silence();
    soundPlaying = false;
}

}  // namespace game
