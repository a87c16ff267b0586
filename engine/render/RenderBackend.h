// RenderBackend: what draws a frame's sorted draw lists: into the window or an
// off-screen surface, and into cameras' target textures. The render system calls
// BeginFrame, then DrawCamera once per camera in order, then EndFrame. A camera
// with a targetTexture draws into it and the texture's pixels are replaced by
// what was drawn (its version bumped); the others draw to the screen.
// A frame begun with BeginMarkedFrame comes with the marks of what each of its
// cameras draws (in the order of the DrawCamera calls to come); a backend that
// keeps its last picture may then draw again only what changed. The marks and
// every list drawn stay alive and unchanged until EndFrame.
#pragma once

#include "engine/DrawList.h"
#include "engine/Texture.h"

namespace engine {

class Camera;
class FrameSignature;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The screen's size in pixels (the drawable size of a high-DPI window).
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    virtual void BeginFrame() = 0;
    virtual void BeginMarkedFrame(const FrameSignature&) { BeginFrame(); }
    virtual void DrawCamera(const Camera& camera, const DrawList& list) = 0;
    virtual void EndFrame() = 0;

    // What the screen shows now, row 0 at the bottom.
    [[nodiscard]] virtual bool ReadScreen(Texture& out) = 0;
};

}  // namespace engine
