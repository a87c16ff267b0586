/*
 * While the pointer is held over a strand, each frame advances the progress, sprays bubbles at the
 * pointer and keeps one looping sound running. With the pointer up or over nothing, sound and
 * emission are switched off. CustomerEmitter and Look supply the customer's own emitter and the
 * look of its bubbles.
 */
#include "game/tools/Bubbles.h"

#include "engine/Application.h"
#include "game/character/CharacterScript.h"
#include "game/core/Pointer.h"
#include "game/progression/ProgressionSystem.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kEnabledAnimTimer = 0.25f;

}  // namespace

void Bubbles::OnEnable() { animTimer = kEnabledAnimTimer; }

engine::SceneObject* Bubbles::CustomerEmitter(const CharacterScript& customer) const { return customer.bubbles.Get(); }

void Bubbles::Look(engine::ParticleSystem& emitter) const {
    // Soft bubbles that sit where they land for half a minute, then pop.
    emitter.startLifetime = {25, 35};
    emitter.startSpeed = {0.02f, 0.12f};
    emitter.startSize = {0.35f, 0.75f};
    emitter.startColor = {0.93f, 0.97f, 1, 0.95f};
    emitter.shapeRadius = 0.35f;
    // With no gravity and no outside forces, the bubbles keep only their small starting speed.
    emitter.gravityModifier = 0;
    emitter.externalForcesMultiplier = 0;
    // Over its life a bubble of size 0.5 grows to 0.65, while its alpha falls from 0.95 to 0.38.
    emitter.endSizeMultiplier = 1.3f;
    emitter.endAlphaMultiplier = 0.4f;
    emitter.sortingOrder = kFoamSortingOrder;
}

void Bubbles::Update() {
    if (ProgressionSystem* progression = ProgressionSystem::Find()) progression->bubbleProgress = progress;
    animTimer -= GetTime().deltaTime;
    TakeEmitter(bubbleParticles.Get());
    const engine::Input& input = GetApp().input;
    if (Pointer::Held(input)) {
        const engine::Vector3 screen = Pointer::Position(input);
        if (const engine::RaycastHit* hit = NearestHit(screen)) {
            // A hit on something other than a strand leaves at once: no progress and no spray, and
            // the sound stays as it was.
            if (!ToolPointer::StrandOf(*hit)) return;
            ProgressStep(GetTime().deltaTime);
            Spray(ToolPointer::WorldPosition(GetScene(), screen));
            if (engine::AudioSource* source = Source()) {
                source->SetClip(sound);
                source->loop = true;
                // Play is called only when the source is idle, so the loop is not started anew on
                // every held frame.
                if (!source->IsPlaying()) source->Play();
            }
            return;
        }
    }
    Silence();
    moduleEnabled = false;
}

}  // namespace game
