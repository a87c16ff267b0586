// ParticleSpray: what the shampoo, the shaving cream and the gel share: they
// spray particles of an emitter that belongs to the seated customer (its
// `bubbles`, `shavingCream` or `hairGel`), one particle a frame where the
// pointer touches hair. The tool sets the emitter's look when it first takes it
// (foam that stays on the head until it bursts or is rinsed) and caps it, so a
// finger held down for minutes never piles up more than `kMaxSprayParticles`.
// Each frame the emitter's emission follows moduleEnabled.
#pragma once

#include <vector>

#include "engine/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/tools/SalonTool.h"

namespace game {

class ParticleSpray : public SalonTool {
public:
    static constexpr int kMaxSprayParticles = 240;
    // Particles are sprayed this far in front of the customer.
    static constexpr float kSprayZ = 5;
    // In front of every strand on the head, behind the tool pictures.
    static constexpr int kFoamSortingOrder = 12000;

    // The emission switch, applied every frame.
    bool moduleEnabled = false;
    // The emitter in use.
    engine::Handle<engine::ParticleSystem> ps;
    // The seated customer; while set, its own emitter is used.
    engine::Handle<engine::SceneObject> character;
    // When set, the next frame logs every live particle and clears it.
    bool particleCount = false;

    // Logs every live particle of the emitter in use.
    void CountParticle() const;

protected:
    // The object carrying this tool's emitter on a customer, or none.
    virtual engine::SceneObject* CustomerEmitter(const CharacterScript& customer) const = 0;
    // How this tool's particles look; applied once to each emitter taken.
    virtual void Look(engine::ParticleSystem& emitter) const = 0;

    // The particle log when asked for, the customer's emitter and its emission switch.
    void TakeEmitter(engine::SceneObject* particles);
    // One particle at the pointer's world point, the emitter's shape around it.
    void Spray(engine::Vector3 pointerWorld);
    // The nearest collider on the ray through the screen point, or nullptr.
    const engine::RaycastHit* NearestHit(engine::Vector3 screen);

private:
    // The emitter whose look was set last.
    engine::Handle<engine::ParticleSystem> looked_;
    std::vector<engine::RaycastHit> hits_;
};

}  // namespace game
