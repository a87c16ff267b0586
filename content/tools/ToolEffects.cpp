/*
 * Builds the effect objects from one shared emitter setup, which starts silent and is then given
 * its own shape, rate and look. Water, steam and sparkle are returned active but not emitting, so
 * their user has to switch emission on. The dryer's air works the other way round: its swirl is
 * set to emit, and the whole object is switched off until needed.
 */
#include "content/tools/ToolEffects.h"

#include "engine/Scene.h"
#include "engine/render/ForceField.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WindZone.h"

namespace content::ToolEffects {

namespace {

// Water and air in front of the customer and its foam; under the tool pictures.
constexpr int kEffectSortingOrder = 14000;

// Turns off both automatic play and emission, so a new emitter shows nothing until told to. World
// space leaves released particles behind when the tool moves, instead of dragging them along.
engine::ParticleSystem& Emitter(engine::SceneObject& parent, const char* name, int maxParticles) {
    engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent.transform);
    auto& emitter = object.AddComponent<engine::ParticleSystem>();
    emitter.playOnAwake = false;
    emitter.emissionEnabled = false;
    emitter.simulationSpace = engine::SimulationSpace::World;
    emitter.maxParticles = maxParticles;
    emitter.sortingOrder = kEffectSortingOrder;
    return emitter;
}

}  // namespace

engine::SceneObject& Water(engine::SceneObject& parent) {
    auto& water = Emitter(parent, "Water", kMaxWaterParticles);
    // At the nozzle of the shower-head picture, turned over: the emitter sprays along its up axis.
    water.GetTransform().SetLocalPosition({-0.35f, -0.1f, 0});
    water.GetTransform().SetLocalEulerAngles({0, 0, 180});
    water.shape = engine::ParticleShape::Box;
    water.shapeBox = {0.7f, 0.1f};
    water.shapeAngle = 12;
    // At 150 a second and at most one second of life, about 150 drops are alive at once, well
    // under the cap of 300. A higher rate or longer life must keep that product below the cap, or
    // the spray will thin out.
    water.rateOverTime = 150;
    water.startLifetime = {0.7f, 1.0f};
    water.startSpeed = {5, 7};
    water.startSize = {0.14f, 0.28f};
    water.startColor = {0.45f, 0.78f, 1, 0.9f};
    water.gravityModifier = 0.6f;
    water.endAlphaMultiplier = 0.3f;
    water.externalForcesMultiplier = 0.2f;
    water.GetObject().AddComponent<engine::ForceField>().endRange = 4;
    // The wind starts with no main strength; the force field beside it already has its range.
    water.GetObject().AddComponent<engine::WindZone>().windMain = 0;
    return water.GetObject();
}

// Its cap is a quarter of the water's, 75, while 10 puffs a second living up to 2 seconds need
// only about 20.
engine::SceneObject& Steam(engine::SceneObject& parent) {
    auto& steam = Emitter(parent, "Steam", kMaxWaterParticles / 4);
    steam.GetTransform().SetLocalPosition({0, -1.5f, 0});
    steam.shape = engine::ParticleShape::Circle;
    steam.shapeRadius = 1.2f;
    steam.rateOverTime = 10;
    steam.startLifetime = {1.2f, 2};
    steam.startSpeed = {0.3f, 0.6f};
    steam.startSize = {0.9f, 1.6f};
    steam.startColor = {1, 1, 1, 0.35f};
    // Negative gravity makes the steam drift upwards.
    steam.gravityModifier = -0.03f;
    steam.endSizeMultiplier = 1.8f;
    steam.endAlphaMultiplier = 0;
    steam.externalForcesMultiplier = 0;
    return steam.GetObject();
}

// The wind, the force field and the swirl share one object, so activating that object controls
// them together.
engine::SceneObject& Air(engine::SceneObject& parent) {
    engine::SceneObject& air = parent.GetScene().CreateObject("DryerAir", &parent.transform);
    auto& wind = air.AddComponent<engine::WindZone>();
    wind.mode = engine::WindZoneMode::Spherical;
    wind.radius = 4;
    wind.windMain = 0;
    wind.windTurbulence = 4;
    air.AddComponent<engine::ForceField>().endRange = 3;
    // The swirl shows where the air goes: light puffs blown outward.
    auto& swirl = Emitter(air, "Swirl", kMaxAirParticles);
    // Reverses the silent defaults of Emitter, so that activating the parent is enough to start
    // the swirl.
    swirl.playOnAwake = true;
    swirl.emissionEnabled = true;
    swirl.shape = engine::ParticleShape::Circle;
    swirl.shapeRadius = 0.3f;
    swirl.rateOverTime = 60;
    swirl.startLifetime = {0.4f, 0.7f};
    swirl.startSpeed = {4, 7};
    swirl.startSize = {0.2f, 0.42f};
    swirl.startColor = {0.62f, 0.86f, 1, 0.9f};
    swirl.endSizeMultiplier = 2.2f;
    swirl.endAlphaMultiplier = 0;
    // Keeps the swirl from being pushed by the wind and force field it hangs under; its motion
    // comes from its start speed alone.
    swirl.externalForcesMultiplier = 0;
    // Comes last, when the child emitter is in place.
    air.SetActive(false);
    return air;
}

// Golden specks that rise slightly, shrink and fade. About 40 live at once (45 a second for up to
// 0.9 seconds), against a cap of 120.
engine::SceneObject& Sparkle(engine::SceneObject& parent) {
    auto& sparkle = Emitter(parent, "GrowSparkle", kMaxSparkleParticles);
    sparkle.shape = engine::ParticleShape::Circle;
    sparkle.shapeRadius = 0.7f;
    sparkle.rateOverTime = 45;
    sparkle.startLifetime = {0.5f, 0.9f};
    sparkle.startSpeed = {0.5f, 1.5f};
    sparkle.startSize = {0.2f, 0.42f};
    sparkle.startColor = {1, 0.85f, 0.35f, 1};
    sparkle.gravityModifier = -0.05f;
    sparkle.endSizeMultiplier = 0.2f;
    sparkle.endAlphaMultiplier = 0.2f;
    sparkle.externalForcesMultiplier = 0;
    return sparkle.GetObject();
}

}  // namespace content::ToolEffects
