// Bubbles: the shampoo. While the pointer is held over a strand it sprays foam
// onto the customer's head, one bubble a frame, with its squishing loop; the
// foam stays on the head (it rides the head's emitter) until it bursts on its own
// or the shower rinses it. Every spraying frame counts as work.
#pragma once

#include "game/tools/ParticleSpray.h"

namespace game {

class Bubbles : public ParticleSpray {
public:
    // Looped while foam is sprayed.
    engine::AudioClipRef sound;
    // Carries the foam emitter; the seated customer's `bubbles`.
    engine::Handle<engine::SceneObject> bubbleParticles;

    Bubbles() { maxProgress = 2; }
    const char* ToolName() const override { return "Bubbles"; }

    void OnEnable() override;
    void Update() override;

protected:
    engine::SceneObject* CustomerEmitter(const CharacterScript& customer) const override;
    void Look(engine::ParticleSystem& emitter) const override;
};

}  // namespace game
