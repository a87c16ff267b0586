/*
 * Sets up the test world and steps its scene by frames or by seconds.
 */
#include "support/TestScene.h"

#include <cmath>

namespace testsupport {

TestScene::TestScene(std::uint32_t seed) : app(data.Path(), SALON_ASSETS_DIR), scene(app, seed) {
    app.GetResources().AddFolder(SALON_GENERATED_DIR);
}

void TestScene::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) scene.Step(seconds);
}

void TestScene::StepSeconds(float seconds) {
    // Taking off 1e-4 absorbs float rounding: 0.5 s stays 30 frames even when the quotient lands
    // just above 30.
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-4f));
    Step(frames);
}

}  // namespace testsupport
