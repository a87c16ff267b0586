// HairList: the hair colour buttons of the colour menu, in colour-index order
// (entry i is the button of HairScript::HairColor i); the colour tool reads them to
// tell an unlocked colour from a free one.
#pragma once

#include <vector>

#include "engine/Scene.h"

namespace game {

class HairList : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> hairButtons;
    engine::Handle<engine::SceneObject> otherHairButtonsObject;
};

}  // namespace game
