// HairGravity: a marker the salon's templates carry on hair-related objects; it
// holds no data and takes no part in the frame loop.
#pragma once

#include "engine/Scene.h"

namespace game {

class HairGravity : public engine::Component {};

}  // namespace game
