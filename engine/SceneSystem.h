// SceneSystem: an engine service stepped by the frame loop at its fixed points
// (input before the physics steps, the physics world inside each physics step,
// rendering after the deferred destroys). Components never see these directly.
#pragma once

namespace engine {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void BeginFrame(Scene&) {}
    // After the components' physics-step hooks, once per fixed step.
    virtual void PhysicsStep(Scene&, float /*fixedDeltaTime*/) {}
    virtual void EndFrame(Scene&) {}
};

}  // namespace engine
