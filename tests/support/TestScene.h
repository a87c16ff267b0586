// TestScene: the world a test runs in: a temporary data folder, the project's
// assets (authored and generated), a scene with a fixed seed stepped at a fixed frame length, and a log
// capture that sees every line written while it lives.
#pragma once

#include "engine/Application.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "support/TempFolder.h"

namespace testsupport {

struct TestScene {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr std::uint32_t kSeed = 12345;

    explicit TestScene(std::uint32_t seed = kSeed);

    // Steps `frames` frames of `seconds` each.
    void Step(int frames = 1, float seconds = kFrame);
    // Steps frames of kFrame until at least `seconds` of game time have passed.
    void StepSeconds(float seconds);

    engine::LogCapture log;
    TempFolder data;
    engine::Application app;
    engine::Scene scene;
};

}  // namespace testsupport
