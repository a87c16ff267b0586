// photoparallax: on a card that slides sideways inside its parent, the face and
// the backdrop slide against the swipe at different rates, so the card has depth.
#pragma once

#include "engine/Scene.h"

namespace game {

class photoparallax : public engine::Component {
public:
    float offset = 0;  // authored; the slide does not use it
    engine::Handle<engine::SceneObject> faceObject;
    engine::Handle<engine::SceneObject> backdropObject;

    // The card's x (its own plus its parent's) at which both layers sit at rest.
    static constexpr float kRestX = 1754 + 168;

    void Update() override;
};

}  // namespace game
