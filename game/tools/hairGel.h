// hairGel: sprays gel droplets where the held pointer touches anything the
// strands' ray casts see, from the seated customer's own gel emitter. It earns
// nothing. The tool bar picks it up and puts it away like the other tools.
#pragma once

#include "game/tools/ParticleSpray.h"

namespace game {

class hairGel : public ParticleSpray {
public:
    engine::AudioClipRef sound;  // one squirt a press
    // Carries the gel emitter; the seated customer's `hairGel`.
    engine::Handle<engine::SceneObject> gelParticles;

    const char* ToolName() const override { return "hairGel"; }

    void OnEnable() override;
    void Update() override;

    // One droplet at the pointer's world point.
    void SpawnGel(engine::Vector3 pointer) { Spray(pointer); }

protected:
    engine::SceneObject* CustomerEmitter(const CharacterScript& customer) const override;
    void Look(engine::ParticleSystem& emitter) const override;
};

}  // namespace game
