// ShavingCream: sprays shaving cream onto the beard where the pointer touches
// hair, with a switch-on sound, a loop that starts 0.3 s into the spray and a
// switch-off sound. The cream stays on the face (the customer's own emitter)
// until the razor shaves through it (CreamWipe) or the shower rinses it. Pays
// only while the pointer is held over a strand and not over the UI.
#pragma once

#include "game/tools/ParticleSpray.h"

namespace game {

class ShavingCream : public ParticleSpray {
public:
    static constexpr float kLoopDelay = 0.3f;

    engine::AudioClipRef sound;  // not played: the cream has its own three
    engine::AudioClipRef startSound, endSound, loopSound;
    // Carries the cream emitter; the seated customer's `shavingCream`.
    engine::Handle<engine::SceneObject> shavingCreamParticles;
    // The cream loop was started in this press.
    bool soundPlaying = false;

    ShavingCream() { maxProgress = 4; }
    const char* ToolName() const override { return "ShavingCream"; }

    void OnEnable() override;
    void Update() override;

protected:
    engine::SceneObject* CustomerEmitter(const CharacterScript& customer) const override;
    void Look(engine::ParticleSystem& emitter) const override;
};

}  // namespace game
