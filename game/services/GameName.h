// GameName: writes the game's product name into its object's text wherever the
// text says "[GAME NAME]", each time the object is shown.
#pragma once

#include "engine/Component.h"

namespace game {

class GameName : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
