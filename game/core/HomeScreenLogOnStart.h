// HomeScreenLogOnStart: on the main menu; each time the menu is shown it reports
// the home screen and reads the last states again (portraits, the continue button).
#pragma once

#include "engine/Scene.h"

namespace game {

class HomeScreenLogOnStart : public engine::Component {
public:
    void LogHomeScreenEnter();

    void OnEnable() override { LogHomeScreenEnter(); }
};

}  // namespace game
