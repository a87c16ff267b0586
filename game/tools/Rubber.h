// Rubber: the rubber band. While the pointer is held, a hidden ponytail strand
// of a rubber-band hairdo under it is tied: it grows back to a ponytail of 7.5,
// tied at its side of the customer's crown and hanging out and down. It pays no progress and leaves the
// customer's change flag alone; every other strand is left as it is.
#pragma once

#include <vector>

#include "engine/Physics.h"
#include "game/tools/SalonTool.h"

namespace game {

class HairScript;

class Rubber : public SalonTool {
public:
    static constexpr float kPonytailLength = 7.5f;
    static constexpr float kPonytailWidth = 1;
    // From the crown a ponytail is tied this far out to its side and down, so
    // that it hangs beside the head rather than hidden behind it.
    static constexpr float kSideOffset = 1.6f, kDownOffset = 0.6f;

    // Played while a ponytail is tied.
    engine::AudioClipRef sound;
    // The collider object of the last ponytail tied.
    engine::Handle<engine::SceneObject> detectedObject;

    const char* ToolName() const override { return "Rubber"; }
    // Each drawn layer of the last ponytail gets a material of its own.
    void RefreshTextures();

    void Update() override;

private:
    void Tie(HairScript& strand, const engine::RaycastHit& hit);
    // Moves a ponytail to its side of the crown (side -1 left, 1 right),
    // setting off at `angle` degrees.
    void Hang(HairScript& strand, float angle, float side) const;
    // Where a tied ponytail hangs from: the customer's crown.
    engine::Vector3 PonytailRoot() const;

    std::vector<engine::RaycastHit> hits_;
};

}  // namespace game
