// Scissor: cuts every strand under the pointer where it touches it, in the
// physics step. While the pointer is held the scissors picture follows it; each
// step sweeps the whole way the pointer went since the last step (rays no
// further apart than a strand is wide), and the step after the release finishes
// the way, so a fast stroke cuts every strand it crossed. A strand is cut once a
// step, and its collider takes the shorter shape at once, so the rays that
// follow never cut it again through the tip that has just fallen. A cut strand keeps at least 0.5 (a moustache 0.45, or
// its own cut size from 0.4 up); its tip, at least 0.4 long, falls to the floor.
#pragma once

#include <vector>

#include "engine/Physics.h"
#include "game/tools/SalonTool.h"

namespace game {

class HairScript;

class Scissor : public SalonTool {
public:
    // Cutting sounds; one is drawn whenever a new one starts.
    std::vector<engine::AudioClipRef> sound;
    // The last falling clipping made.
    engine::Handle<engine::SceneObject> go;
    float cutHairSize = 0;
    float cutSize = 0;
    // The picture that follows the pointer while it is held.
    engine::Handle<engine::SceneObject> scissor;
    // The last strand hit was cut; kept until the next strand hit.
    bool refreshMade = false;

    const char* ToolName() const override { return "Scissor"; }

    void OnEnable() override;
    void FixedUpdate() override;
    // Keeps the pointer's way through frames that have no physics step.
    void Update() override;

private:
    // Casts the rays of the way from lastScreen_ (excluded, unless it is `to`)
    // to `to`, cutting what they hit; true when any ray hit something.
    bool Sweep(engine::Vector3 to);
    // Cuts the strand of one hit, if it has one and is longer than the cut.
    void Cut(const engine::RaycastHit& hit);

    std::vector<engine::RaycastHit> hits_;
    // The strands cut in this step.
    std::vector<const HairScript*> cutThisStep_;
    // Where the pointer was at the last step it was held, and in the last frame
    // it was held (screen); a stroke is under way.
    engine::Vector3 lastScreen_, heldScreen_;
    bool sweeping_ = false;
};

}  // namespace game
