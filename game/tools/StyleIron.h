// StyleIron: the curling iron, the wave iron and the straightener. While the
// pointer is held a steam cloud follows it and every strand under it takes the
// iron's shape; the looped iron sound starts with each touch of a resting
// strand. The members differ only in their shape, their progress field, the
// wave iron's pause over the UI and the straightener's switch-off sound.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/tools/StyleShaper.h"

namespace game {

class ProgressionSystem;

class StyleIron : public StyleShaper {
public:
    static constexpr float kSteamRate = 20;
    static constexpr float kSteamZ = 5;

    // Played at a press while hairHit is set; the switch-off sound (straightener
    // only); looped while the iron touches strands.
    engine::AudioClipRef sound, endSound, loopSound;
    engine::Handle<engine::ParticleSystem> ps;
    // The steam emission switch, applied every frame.
    bool moduleEnabled = false;
    engine::Handle<engine::SceneObject> steamParticle;
    // A trigger while any iron is in hand.
    engine::Handle<engine::SceneObject> toolEffector;
    // A resting strand was touched since the last sound update.
    bool hairHit = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;

protected:
    void Touched() override { hairHit = true; }
    // Where the iron's work goes in ProgressionSystem.
    virtual float& ProgressField(ProgressionSystem& progression) const = 0;
    virtual bool PausesOverUI() const { return false; }
    virtual bool EndsWithSound() const { return false; }

private:
    void OnPress(bool overUI);
    // False when the release was over the UI (nothing more this frame).
    bool OnRelease(bool overUI);
    void Steam(engine::Vector3 screen);
    void LoopSound();
};

}  // namespace game
