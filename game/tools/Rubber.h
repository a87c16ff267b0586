// Rubber: the rubber band. While the pointer is held, a hidden ponytail strand
// of a rubber-band hairdo under it is tied: it grows back to a ponytail of 7.5,
// hung from the customer's crown out to its side. It pays no progress and leaves the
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
    // Moves a ponytail to the crown, setting off at `angle` degrees.
    void Hang(HairScript& strand, float angle) const;
    // Where a tied ponytail hangs from: the customer's crown.
    engine::Vector3 PonytailRoot() const;

    std::vector<engine::RaycastHit> hits_;
};

}  // namespace game
