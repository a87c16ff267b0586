/*
 * Turns the main camera's aspect into one factor that Start multiplies in and a requested Update
 * sets outright.
 */
#include "game/core/ScreenShapeScale.h"

#include "engine/Camera.h"
#include "engine/Log.h"

namespace game {

// A 4:3 camera gives (0.75 * 0.6 + 0.464) * 0.6 = 0.5484, so narrower screens get larger scales.
float aspectRatio::ScaleFor(float cameraAspect) { return ((1.0f / cameraAspect) * 0.6f + 0.46399996f) * 0.6f; }

bool aspectRatio::ComputeAspect() {
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera) {
        engine::Log::Warning("aspectRatio: no main camera; '{}' keeps its scale", GetObject().name);
        return false;
    }
    aspect = ScaleFor(camera->Aspect());
    return true;
}

void aspectRatio::Start() {
    if (ComputeAspect()) GetTransform().SetLocalScale(GetTransform().LocalScale() * aspect);
}

void aspectRatio::Update() {
    if (!refreshAspect) return;
    // Cleared before the camera is looked up, so a missing camera costs one warning per request.
    refreshAspect = false;
    if (ComputeAspect()) GetTransform().SetLocalScale({aspect, aspect, aspect});
}

}  // namespace game
