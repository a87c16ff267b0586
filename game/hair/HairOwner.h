// HairOwner: what a strand needs from the customer it grows on. The customer's
// component (CharacterScript) derives from it; strands find it among their parents.
#pragma once

#include "engine/Component.h"

namespace game {

class HairOwner : public engine::Component {
public:
    // Largest root x among the customer's strands; strands thin towards the sides by it.
    float posMax = 0;
};

}  // namespace game
