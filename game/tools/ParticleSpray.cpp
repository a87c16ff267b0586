/*
 * Handles the emitter for tools that spray particles on the customer. TakeEmitter chooses the
 * emitter, prepares it and copies moduleEnabled into it, while Spray emits one particle and raises
 * moduleEnabled, which reaches the emitter at the next TakeEmitter. Both do nothing to the emitter
 * when ps is empty.
 */
#include "game/tools/ParticleSpray.h"

#include "engine/Log.h"
#include "game/character/CharacterScript.h"
#include "game/tools/ToolPointer.h"

namespace game {

namespace {

constexpr float kReactionMin = 7, kReactionMax = 10;

engine::ParticleSystem* EmitterOn(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void ParticleSpray::CountParticle() const {
    const engine::ParticleSystem* emitter = ps.Get();
    if (!emitter) return;
    int index = 0;
    for (const engine::Particle& particle : emitter->Particles()) {
        const engine::Vector3 at = emitter->WorldPosition(particle);
        engine::Log::Info("{} particle {}: at {},{},{}, {:.2f} s left", ToolName(), index++, at.x, at.y, at.z,
                          particle.remaining);
    }
}

void ParticleSpray::TakeEmitter(engine::SceneObject* particles) {
    if (particleCount) {
        if (engine::ParticleSystem* own = EmitterOn(particles)) ps = own;
        CountParticle();
        particleCount = false;
    }
    // The customer's emitter replaces one taken from `particles`; if the customer has none, ps
    // keeps what it had.
    if (const engine::SceneObject* customer = character.Get())
        if (const auto* script = customer->GetComponent<CharacterScript>())
            if (engine::ParticleSystem* emitter = EmitterOn(CustomerEmitter(*script))) ps = emitter;
    engine::ParticleSystem* emitter = ps.Get();
    if (!emitter) return;
    // Only the last emitter is remembered, so going back to an earlier one applies the look and
    // the cap again.
    if (looked_.Get() != emitter) {
        Look(*emitter);
        emitter->maxParticles = kMaxSprayParticles;
        looked_ = *emitter;
    }
    emitter->emissionEnabled = moduleEnabled;
}

void ParticleSpray::Spray(engine::Vector3 pointerWorld) {
    if (engine::ParticleSystem* emitter = ps.Get()) emitter->Emit({pointerWorld.x, pointerWorld.y, kSprayZ}, 1);
    // A running timer is left alone, otherwise spraying every frame would keep restarting it.
    if (animTimer <= 0) animTimer = GetRandom().Range(kReactionMin, kReactionMax);
    moduleEnabled = true;
}

const engine::RaycastHit* ParticleSpray::NearestHit(engine::Vector3 screen) {
    // The result points into hits_, so it holds only until the next call.
    return ToolPointer::HitsAt(GetScene(), screen, hits_) > 0 ? &hits_[0] : nullptr;
}

}  // namespace game
