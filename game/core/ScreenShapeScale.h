// aspectRatio (in a file named for what it does): scales an object to the
// screen's shape, so that props authored for one screen fill a wider or
// narrower one alike. At start the object's scale is multiplied by `aspect`;
// setting `refreshAspect` makes the next frame compute `aspect` again and set
// the scale to it on all three axes.
#pragma once

#include "engine/Scene.h"

namespace game {

class aspectRatio : public engine::Component {
public:
    // The scale for a camera aspect (width / height); 0.4809 on a 16:9 screen.
    static float ScaleFor(float cameraAspect);

    float aspect = 0;
    bool refreshAspect = false;

    void Start() override;
    void Update() override;

private:
    // False, with a log line, when the scene has no main camera.
    bool ComputeAspect();
};

}  // namespace game
