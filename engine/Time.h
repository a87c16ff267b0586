// Time: the clock of one scene, advanced by the frame loop. Tests choose the
// frame length, so everything that reads time here is reproducible.
#pragma once

namespace engine {

struct Time {
    float deltaTime = 0;        // seconds of this frame (the fixed step inside a physics step)
    float smoothDeltaTime = 0;  // frame time averaged over recent frames
    float fixedDeltaTime = 0.02f;
    float frameDeltaTime = 0;  // this frame's length, also inside physics steps
    double time = 0;           // seconds since the scene started
    int frameCount = 0;        // number of the current frame (1 in the first); between frames, the last one's
    bool inFixedStep = false;
};

}  // namespace engine
