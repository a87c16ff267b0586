// randomBGCars: the cars that pass behind the salon window. Two countdowns, one
// per lane: when one runs out, a blue or a yellow car of that lane (equal odds)
// is made under this object, told which drive to play ("animToPlay": 1 or 2
// right to left, 3 or 4 left to right) and the countdown restarts at 3 to 7
// seconds. The right-to-left lane sits at sibling position 3, the other at 2,
// so the cars pass in front of or behind the window's authored layers. A car
// removes itself at the end of its drive (randomCarScript). At the low quality
// level no car comes (QualitySettings::AmbientTraffic).
#pragma once

#include "engine/Scene.h"
#include "engine/Template.h"

namespace game {

class randomBGCars : public engine::Component {
public:
    engine::TemplateRef blueLeftToRight;
    engine::TemplateRef yellowLeftToRight;
    engine::TemplateRef blueRightToLeft;
    engine::TemplateRef yellowRightToLeft;
    float timerUp = 5;
    float timerDown = 2;

    void Update() override;

private:
    // One car of the lane, blue or yellow by a coin toss; the countdown's new value.
    float SendCar(const engine::TemplateRef& blue, int blueDrive, const engine::TemplateRef& yellow, int yellowDrive,
                  int siblingIndex);
};

}  // namespace game
