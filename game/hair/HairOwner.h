// HairOwner: what strands and hair generators need from the customer they grow on.
// The customer's component (CharacterScript) derives from it; strands and
// generators find it among their parents.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class SceneObject;
}

namespace game {

class HairOwner : public engine::Component {
public:
    // Largest root x among the customer's strands; strands thin towards the sides by it.
    float posMax = 0;
    // Every strand the generators created, in creation order; a strand's position
    // in this list is the hair index saved with accessories that ride on it.
    std::vector<engine::Handle<engine::SceneObject>> generatedHair;
};

}  // namespace game
