// RenderSystem: draws the scene at the end of every frame. Cameras with a
// target texture draw first, then the others, each group in order of depth
// (ties in creation order). For each camera it lists every visible Drawable
// (enabled, on an active object, on a layer the camera draws), sorts the list
// and hands it to the backend. The backend is not owned and must outlive it.
// A headless run draws only on request (screenshots, photos): nobody sees the
// frames in between, and the software renderer is the slowest part of a frame.
#pragma once

#include <filesystem>

#include "engine/DrawList.h"
#include "engine/SceneSystem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

class RenderSystem : public SceneSystem {
public:
    explicit RenderSystem(RenderBackend& backend, bool drawEachFrame = true)
        : backend_(backend), drawEachFrame_(drawEachFrame) {}

    void EndFrame(Scene& scene) override {
        if (drawEachFrame_) Render(scene);
    }

    // A whole frame: every enabled camera, then the frame is shown.
    void Render(Scene& scene);
    // Just this camera, now, enabled or not (photos: fills its target texture).
    void RenderCamera(Camera& camera);
    // Draws a whole frame now and writes what the screen shows (PNG or JPEG by
    // the extension, atomically); false, logged, when it could not.
    [[nodiscard]] bool SaveScreenshot(Scene& scene, const std::filesystem::path& path);

    RenderBackend& Backend() const { return backend_; }

    // What the camera draws this frame, sorted.
    static void BuildDrawList(const Scene& scene, const Camera& camera, DrawList& list);

private:
    RenderBackend& backend_;
    bool drawEachFrame_;
    DrawList list_;
};

}  // namespace engine
