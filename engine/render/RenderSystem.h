// RenderSystem: draws the scene at the end of every frame. Cameras with a
// target texture draw first, then the others, each group in order of depth
// (ties in creation order). For each camera it lists every visible Drawable
// (enabled, on an active object, on a layer the camera draws), sorts the list
// and hands it to the backend. The backend is not owned and must outlive it.
// A headless run draws only on request (screenshots, photos): nobody sees the
// frames in between, and the software renderer is the slowest part of a frame.
// The window draws at the end of every frame unless skipUnchanged is on: then
// a frame whose draw lists equal the ones on screen (FrameSignature) is left
// undrawn, and a lost picture (Invalidate) is drawn again. A frame with no
// camera at all (between two scenes) leaves the last picture on the screen.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/DrawList.h"
#include "engine/SceneSystem.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

class RenderSystem : public SceneSystem {
public:
    explicit RenderSystem(RenderBackend& backend, bool drawEachFrame = true)
        : backend_(backend), drawEachFrame_(drawEachFrame) {}

    // Where the last frame's drawing went: building (and comparing) the draw
    // lists, and the backend; drawn is false for a frame left as it was. A
    // frame drawn on request (a screenshot) counts until the next frame ends.
    struct FrameCost {
        double drawListSeconds = 0;
        double backendSeconds = 0;
        bool drawn = false;
    };

    void EndFrame(Scene& scene) override {
        if (drawEachFrame_)
            Draw(scene, skipUnchanged);
        else
            cost_ = {};  // nothing drawn in this frame
    }

    // A frame equal to the one on screen is not drawn again (the window at rest).
    bool skipUnchanged = false;
    // The picture on screen is gone (a window exposed or resized): the next frame draws.
    void Invalidate() {
        shown_.reset();
        pictureShown_ = false;
    }
    const FrameCost& LastCost() const { return cost_; }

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
    void Draw(Scene& scene, bool onlyIfChanged);

    RenderBackend& backend_;
    bool drawEachFrame_;
    DrawList list_;
    std::vector<DrawList> cameraLists_;
    std::optional<FrameSignature> shown_;  // the picture on screen
    bool pictureShown_ = false;            // a frame was drawn since the start or a lost picture
    FrameCost cost_;
};

}  // namespace engine
