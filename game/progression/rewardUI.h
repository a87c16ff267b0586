// rewardUI: the two faces of the level-up reward window. SetUI(true) shows the
// objects of the face with a rewarded ad and hides the other face's; false the
// reverse. The progression opens the window with false.
#pragma once

#include <vector>

#include "engine/Scene.h"

namespace game {

class rewardUI : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> noAdObjectsToActivate;
    std::vector<engine::Handle<engine::SceneObject>> adObjectstoActivate;

    void SetUI(bool adAvailable);
};

}  // namespace game
