// EyeFollowCursor: moves a pupil toward the player's finger. While the primary
// pointer is held and not over the UI, the pupil sits at most 0.1 units from the
// eye's centre, in the direction of the finger (under it when the finger is that
// close); released, it stays where it is.
#pragma once

#include "engine/Scene.h"

namespace game {

class EyeFollowCursor : public engine::Component {
public:
    static constexpr float kReach = 0.1f;

    // The eye's centre.
    engine::Handle<engine::SceneObject> player;
    // The pupil.
    engine::Handle<engine::SceneObject> eyePos;

    void Update() override;
};

}  // namespace game
