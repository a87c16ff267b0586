// ParticleSystem: an emitter of small sprites (foam, water, steam, sparkles,
// paint). While playing it emits rateOverTime particles a second (fewer at a low
// quality level, QualitySettings::EmissionShare) from its shape
// (emission can be switched off without stopping), and anyone may Emit at a
// point. Particles fly with their start speed, fall with gravityModifier, are
// pushed by every enabled ForceField and WindZone in the scene, and fade and
// grow toward the end multipliers over their lifetime. Every draw comes from the
// scene's random source, so a fixed seed replays a run exactly.
// Shapes lie in the object's x-y plane and emit along its up axis (spread by
// shapeAngle degrees), except Circle, which emits outward from its centre.
#pragma once

#include <vector>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleShape { Point, Circle, Box };
enum class SimulationSpace { Local, World };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float lifetime = 1;
    float remaining = 1;
    float size = 1;
    Color color = Color::White();
};

class ParticleSystem : public Renderer {
public:
    static constexpr float kGravity = 9.81f;

    float duration = 5;  // a loop's length; a system that does not loop stops emitting after it
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    Color startColor = Color::White();
    float gravityModifier = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;

    bool emissionEnabled = true;
    float rateOverTime = 10;

    ParticleShape shape = ParticleShape::Point;
    float shapeRadius = 1;
    float shapeAngle = 25;
    Vector2 shapeBox{1, 1};

    float endSizeMultiplier = 1;
    float endAlphaMultiplier = 1;
    float externalForcesMultiplier = 1;

    SpriteRef sprite;  // none: a soft round dot

    void Play();
    // Stops emitting; the particles in flight live on unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // From the shape around the object's position / around a world point.
    void Emit(int count);
    void Emit(Vector3 worldPosition, int count);
    // The particles inside a world box live at most `seconds` longer, drawn near
    // their end size and fade (foam bursting). Returns how many were cut short.
    int Expire(Vector3 worldCentre, Vector3 halfExtents, float seconds);

    // Playing from Play until stopped and the last particle has died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // A particle's position in the world.
    Vector3 WorldPosition(const Particle& p) const;

    // Advances the particles; the frame step calls it with the frame time.
    void Simulate(float deltaTime);

    void Awake() override;
    void Update() override;
    void CollectDraws(DrawList& list, const Camera& camera) const override;

private:
    void EmitAt(Vector3 worldOrigin, int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    double pending_ = 0;  // fractions of a particle carried to the next frame
};

}  // namespace engine
