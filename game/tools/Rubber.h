// Rubber: the rubber band. While the pointer is held, a hidden ponytail strand
// of a rubber-band hairdo under it is tied: it grows back to a ponytail of 7.5,
// hung from the top of the head to its side. It pays no progress and leaves the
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

    std::vector<engine::RaycastHit> hits_;
};

}  // namespace game
