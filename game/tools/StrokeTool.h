// StrokeTool: what the comb, the brush and the towel share. While the pointer is
// held they follow it with a smoothed velocity, keep the strands they swept over
// in a working list (decided by the first frame whose ray meets a strand: in
// front of or behind the customer), and bend each listed strand while the
// pointer moves across it. Putting the tool away ends the stroke as a release does.
#pragma once

#include <cmath>
#include <vector>

#include "engine/MeshCollider.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "game/hair/HairScript.h"
#include "game/tools/SalonTool.h"

namespace game {

class StrokeTool : public SalonTool {
public:
    static constexpr float kPointerZ = 5;
    // The smoothed velocity never exceeds this length: past it, a jump of the
    // pointer counts as a unit of movement.
    static constexpr float kMaxVelocity = 10;
    // A strand bends only while the pointer crosses it faster than this; the
    // stroke sound runs while it crosses faster than kSoundSpeed.
    static constexpr float kBendSpeed = 0.25f;
    static constexpr float kSoundSpeed = 1;

    // The press started on a strand; it touched a strand behind / in front of the customer.
    bool bClicking = false;
    bool bBehindCharacter = false;
    bool bFrontOfCharacter = false;
    // The pointer's world point in the previous and in this frame (z 5 while pressed).
    engine::Vector3 prevPosition, mousePosition;
    // The strands collected during this press, each once.
    std::vector<engine::Handle<engine::SceneObject>> detectedHairs;
    engine::Vector3 velocity;
    // Cross-stroke speed of the last strand examined.
    float vel = 0;
    // The colliders of the last collection pass; the last strand collected.
    std::vector<engine::MeshCollider*> hairhits;
    engine::Handle<engine::SceneObject> hitHair;

    void OnDisable() override;

    // How one tool bends: the Morph range, strength and spread.
    struct Bend {
        float range, strength, spread;
    };

protected:
    // The pointer's world point at the tool's depth.
    engine::Vector3 PointerWorld() const;
    // Starts the position history at the press point, so the first held frame sees no movement.
    void BeginStroke();
    // `gain` is how fast the velocity follows the pointer (per second).
    void SmoothVelocity(float dt, float gain);
    // Bends every listed strand the pointer crosses; `onSpeed` is told the
    // cross-stroke speed of each strand examined (the stroke sound follows it).
    template <class OnSpeed>
    void BendStrands(float dt, Bend bend, const OnSpeed& onSpeed);
    // The first frame whose ray meets a strand decides where the press started.
    // Returns the number of hits cast (the comb logs it).
    int DecideStart();
    // Collects the styleable strands (not stubble or shaved) touching the sphere
    // into the list, marking each combed for `combTime`; `frontOnly` leaves out
    // the strands behind the customer. A pass over every strand right after the
    // front pass of the same frame only adds the strands behind: the front ones
    // were just collected and marked, and marking them again would rebuild
    // them again for nothing.
    void Collect(float radius, float combTime, bool frontOnly);
    // The release: flags down, list emptied.
    virtual void EndStroke();
    void StrokeSound(float speed, const std::vector<engine::AudioClipRef>& clips);

private:
    // The frame and the sphere of the last front pass.
    int frontPassFrame_ = -1;
    engine::Vector3 frontPassCentre_;
    float frontPassRadius_ = 0;
};

template <class OnSpeed>
void StrokeTool::BendStrands(float dt, Bend bend, const OnSpeed& onSpeed) {
    for (const auto& handle : detectedHairs) {
        engine::SceneObject* object = handle.Get();
        if (!object) continue;
        vel = 0;
        const engine::Vector3 root = object->transform.Position();
        const engine::Vector2 relative{mousePosition.x - root.x, mousePosition.y - root.y};
        if (relative.SqrMagnitude() <= 0) continue;
        const engine::Vector2 d = relative.Normalized();
        vel = velocity.y * d.x - velocity.x * d.y;
        onSpeed(vel);
        if (std::abs(vel) > kBendSpeed)
            if (HairScript* strand = object->GetComponent<HairScript>())
                strand->Morph(mousePosition, velocity * dt, bend.range, bend.strength, bend.spread);
    }
}

}  // namespace game
