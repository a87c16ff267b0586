/*
 * Sprays gel from the customer's emitter while the pointer is held over something NearestHit
 * finds. Update takes the emitter every frame, even without a press, then plays the squirt and
 * spawns one droplet for each held frame that hits; letting go clears moduleEnabled.
 */
#include "game/tools/hairGel.h"

#include "engine/Application.h"
#include "game/character/CharacterScript.h"
#include "game/core/Pointer.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kEnabledAnimTimer = 0.25f;

}  // namespace

void hairGel::OnEnable() { animTimer = kEnabledAnimTimer; }

engine::SceneObject* hairGel::CustomerEmitter(const CharacterScript& customer) const { return customer.hairGel.Get(); }

void hairGel::Look(engine::ParticleSystem& emitter) const {
    // Glossy mint droplets that shine for a few seconds on the hair.
    emitter.startLifetime = {3, 5};
    emitter.startSpeed = {0.2f, 0.8f};
    emitter.startSize = {0.15f, 0.32f};
    emitter.startColor = {0.55f, 1, 0.8f, 0.9f};
    emitter.shapeRadius = 0.3f;
    emitter.gravityModifier = 0.02f;
    emitter.externalForcesMultiplier = 0.1f;
    emitter.endSizeMultiplier = 0.6f;
    emitter.endAlphaMultiplier = 0;
    emitter.sortingOrder = kFoamSortingOrder;
}

void hairGel::Update() {
    animTimer -= GetTime().deltaTime;
    TakeEmitter(gelParticles.Get());
    const engine::Input& input = GetApp().input;
    if (Pointer::Held(input)) {
        const engine::Vector3 screen = Pointer::Position(input);
        // A held frame that misses ends here and leaves moduleEnabled as it was. A press that
        // starts on a miss and is then dragged onto the hair sprays without the squirt, which
        // needs press and hit in one frame.
        if (!NearestHit(screen)) return;
        if (ToolPointer::Pressed(input))
            if (engine::AudioSource* source = Source(); source && sound) source->PlayOneShot(sound);
        SpawnGel(ToolPointer::WorldPosition(GetScene(), screen));
        return;
    }
    moduleEnabled = false;
}

}  // namespace game
