/*
 * Moves, ages, emits and draws the particles kept in one vector. Each frame Update passes the
 * frame time to Simulate, which first advances and removes existing particles and then emits new
 * ones through EmitAt, the path the Emit overloads share. CollectDraws later turns the survivors
 * into quads. Emitting and playing are separate states: emission may end while particles in flight
 * keep the system playing. Positions and velocities are stored in the simulation space, so forces,
 * box tests and drawing convert them to or from world space.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"
#include "engine/QualitySettings.h"
#include "engine/Scene.h"
#include "engine/render/ForceField.h"
#include "engine/render/WindZone.h"

namespace engine {

namespace {

// Equal bounds draw no random number, so giving a value a range shifts every later draw from the
// same source.
float Pick(const FloatRange& r, Random& random) { return r.min == r.max ? r.min : random.Range(r.min, r.max); }

// A soft white dot, made once.
TextureRef Dot() {
    static const TextureRef dot = [] {
        constexpr int n = 32;
        auto t = std::make_shared<Texture>("particle dot", n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Opaque out to 0.6 of the radius, then fading to clear at the rim: at distance
                // 0.8, a is 0.2 and alpha 0.5.
                t->SetPixel(x, y, Color32::From({1, 1, 1, std::min(1.0f, a * 2.5f)}));
            }
        return t;
    }();
    return dot;
}

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(GetTime().deltaTime); }

void ParticleSystem::Play() {
    // Calling Play while already emitting keeps the elapsed time and the carried fraction; only a
    // fresh start resets them.
    if (!emitting_) {
        time_ = 0;
        pending_ = 0;
    }
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    playing_ = !particles_.empty() && !clear;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { EmitAt(GetTransform().Position(), count); }

void ParticleSystem::Emit(Vector3 worldPosition, int count) { EmitAt(worldPosition, count); }

int ParticleSystem::Expire(Vector3 centre, Vector3 halfExtents, float seconds) {
    int count = 0;
    for (Particle& p : particles_) {
        const Vector3 d = WorldPosition(p) - centre;
        if (std::abs(d.x) > halfExtents.x || std::abs(d.y) > halfExtents.y || std::abs(d.z) > halfExtents.z) continue;
        // Particles due to die sooner are neither prolonged nor counted.
        if (p.remaining <= seconds) continue;
        // The lifetime stays as it was, so the age CollectDraws derives jumps ahead: with lifetime
        // 5 and 0.25 seconds left it is 0.95.
        p.remaining = seconds;
        ++count;
    }
    return count;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : GetTransform().TransformPoint(p.position);
}

void ParticleSystem::EmitAt(Vector3 origin, int count) {
    Random& random = GetRandom();
    const Transform& t = GetTransform();
    // Particles over the cap are dropped, not queued; a count of zero or less emits nothing.
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) {
        Vector3 offset;
        Vector3 direction{0, 1, 0};
        if (shape == ParticleShape::Circle) {
            Vector2 inside = random.InsideUnitCircle() * shapeRadius;
            offset = {inside.x, inside.y, 0};
            // Too close to the centre there is no usable outward direction, so the up axis stands.
            if (inside.SqrMagnitude() > 1e-10f) direction = Vector3(inside.Normalized());
        } else {
            if (shape == ParticleShape::Box)
                offset = {random.Range(-0.5f, 0.5f) * shapeBox.x, random.Range(-0.5f, 0.5f) * shapeBox.y, 0};
            float angle = random.Range(-shapeAngle, shapeAngle) * Mathf::Deg2Rad;
            // Angle 0 points straight up and positive angles lean toward -x.
            direction = {-std::sin(angle), std::cos(angle), 0};
        }
        Particle p;
        Vector3 world = origin + t.TransformVector(offset);
        Vector3 velocity = t.TransformDirection(direction) * Pick(startSpeed, random);
        p.position = simulationSpace == SimulationSpace::World ? world : t.InverseTransformPoint(world);
        p.velocity = simulationSpace == SimulationSpace::World ? velocity : t.InverseTransformDirection(velocity);
        // The floor keeps lifetime above zero, since CollectDraws divides by it.
        p.lifetime = p.remaining = std::max(1e-3f, Pick(startLifetime, random));
        p.size = Pick(startSize, random);
        p.color = startColor;
        particles_.push_back(p);
    }
    // A burst on a stopped system counts as playing too, until Simulate finds the last particle
    // gone.
    if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Transform& t = GetTransform();
    Random& random = GetRandom();
    if (!particles_.empty()) {
        // Particles that no force moves need not look for any (the search walks every component).
        std::vector<ForceField*> fields;
        std::vector<WindZone*> winds;
        if (externalForcesMultiplier != 0) {
            fields = GetScene().FindObjectsOfType<ForceField>();
            winds = GetScene().FindObjectsOfType<WindZone>();
            std::erase_if(fields, [](const ForceField* f) { return !f->IsActiveAndEnabled(); });
            std::erase_if(winds, [](const WindZone* w) { return !w->IsActiveAndEnabled(); });
        }
        const bool local = simulationSpace == SimulationSpace::Local;
        for (Particle& p : particles_) {
            Vector3 world = local ? t.TransformPoint(p.position) : p.position;
            Vector3 push;
            for (const ForceField* f : fields) push += f->ForceAt(world);
            for (const WindZone* w : winds) push += w->ForceAt(world, random);
            Vector3 accel = Vector3{0, -kGravity * gravityModifier, 0} + push * externalForcesMultiplier;
            // Forces are sampled and summed in world space, then turned into the particle's space.
            // Velocity changes before position, so this step's push already moves the particle.
            p.velocity += (local ? t.InverseTransformDirection(accel) : accel) * dt;
            p.position += p.velocity * dt;
            p.remaining -= dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.remaining <= 0; });
    }
    if (emitting_) {
        float emitFor = dt;
        time_ += dt;
        if (!looping && time_ >= duration) {
            // Only the part of the step before the end emits: with duration 5, a 0.05 step
            // reaching 5.03 emits for 0.02.
            emitFor = std::max(0.0f, dt - (time_ - duration));
            emitting_ = false;
        }
        if (emissionEnabled && rateOverTime > 0) {
            pending_ += double(rateOverTime) * emitFor * QualitySettings::Of(GetScene()).EmissionShare();
            // The small bias lets a sum rounded just under a whole number count: 0.99995 gives one
            // particle, and the clamp below turns the -0.00005 left over into 0.
            int count = static_cast<int>(std::floor(pending_ + 1e-4));
            pending_ = std::max(0.0, pending_ - count);
            // Emitted after the move above, so new particles are first drawn at their starting
            // place.
            EmitAt(t.Position(), count);
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::CollectDraws(DrawList& list, const Camera&) const {
    if (particles_.empty()) return;
    TextureRef texture = sprite && sprite->texture ? sprite->texture : Dot();
    Vector2 uv0{0, 0}, uv1{1, 1};
    if (sprite && sprite->texture && texture->Width() > 0 && texture->Height() > 0) {
        float tw = float(texture->Width()), th = float(texture->Height());
        // The sprite's rect is in texture pixels: x 64 and width 64 in a 256-wide texture give u
        // from 0.25 to 0.5.
        uv0 = {sprite->rect.x / tw, sprite->rect.y / th};
        uv1 = {(sprite->rect.x + sprite->rect.width) / tw, (sprite->rect.y + sprite->rect.height) / th};
    }
    const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    DrawItem item;
    item.sortingOrder = sortingOrder;
    item.texture = texture;
    if (material) item.tint = material->color;
    for (const Particle& p : particles_) {
        float age = 1 - p.remaining / p.lifetime;
        // Age runs from 0 to 1, so the factor goes from 1 to the end multiplier: with 3, at age
        // 0.5, the size doubles.
        float half = p.size * (1 + (endSizeMultiplier - 1) * age) / 2;
        Color c = p.color;
        c.a *= 1 + (endAlphaMultiplier - 1) * age;
        Vector3 at = WorldPosition(p);
        // Quads lie in the world's x-y plane whatever the camera, their corners in the same order
        // as uvs.
        const Vector3 corners[4] = {{at.x - half, at.y - half, at.z},
                                    {at.x + half, at.y - half, at.z},
                                    {at.x + half, at.y + half, at.z},
                                    {at.x - half, at.y + half, at.z}};
        list.AddQuad(item, corners, uvs, c);
    }
}

}  // namespace engine
