// SdlRenderBackend: draws every item's triangles (vertex colours times the
// item's tint, texture coordinates with v up), consecutive items with the same
// texture and clip in one batch. With a graphics card it draws through the SDL
// renderer: textures are uploaded once and again whenever their version
// changes; uploads of textures no longer alive are dropped after each frame.
// When the renderer is SDL's software one, our SoftwareRasterizer draws
// instead, reading the textures' own pixels (nothing uploaded) and keeping
// the sprites it stretched while they keep their size, and grey textures as
// two bytes a texel (RasterCache, forgotten after a frame that did not draw
// them). A frame begun with its marks (BeginMarkedFrame) keeps, in the
// software path, the last picture where nothing changed: the screen's cameras
// are drawn at EndFrame, once every item's pixels are known, and only the area
// around the items that changed (ChangedArea) is cleared and drawn again,
// every item touching it clipped to it. Anything else drawn on the screen, or
// a frame without marks, draws the next one whole. Headless() draws into a
// surface that way and needs no display. ForWindow() draws the game's screen at
// its fixed size into a texture and shows it letterboxed in the window (see
// Letterbox): the game always sees the same screen size, whatever the window's
// size, shape or pixel density.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/ChangedArea.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SoftwareRasterizer;
class RasterCache;

class SdlRenderBackend : public RenderBackend {
public:
    // Takes ownership of the renderer (and of the surface it draws into, if any).
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // A software renderer over a width x height surface; nullptr (logged) if SDL cannot make one.
    static std::unique_ptr<SdlRenderBackend> Headless(int width, int height);
    // Draws a screen of the letterbox's size into the window of `renderer`, which
    // it owns from here on; nullptr (logged, the renderer gone) if the renderer
    // cannot draw into a texture.
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Renderer* renderer, Letterbox letterbox);

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void BeginFrame() override;
    void BeginMarkedFrame(const FrameSignature& marks) override;
    void DrawCamera(const Camera& camera, const DrawList& list) override;
    void EndFrame() override;
    [[nodiscard]] bool ReadScreen(Texture& out) override;

    SDL_Renderer* Renderer() const { return renderer_; }
    // A camera's triangles, made before any is drawn (see the .cpp).
    struct CameraDraw;
    // The part of the screen the software path drew in the last frame (all of
    // it for a frame drawn whole; empty through a graphics card).
    PixelRect LastDrawnArea() const { return lastDrawn_; }

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        int width = 0, height = 0;
    };
    // The pixels the software path draws the screen into, row 0 at the top.
    struct Canvas {
        Color32* pixels;
        int width, height, pitch;
    };
    // A screen camera of this frame, waiting for EndFrame (software path).
    struct Pending {
        const Camera* camera;
        const DrawList* list;
        std::size_t order;  // among the frame's cameras, as they were marked
    };

    SDL_Texture* TextureFor(const TextureRef& texture);
    SDL_Texture* TargetFor(const TextureRef& texture);
    // Makes the camera's triangles in target pixels, for our rasterizer when
    // `software`, else uploading the textures for the SDL renderer.
    void Build(const Camera& camera, const DrawList& list, int targetWidth, int targetHeight, bool software,
               CameraDraw& out);
    // Draws what was built through `raster` when given (software, inside
    // `area`), else through the SDL renderer.
    void Draw(const CameraDraw& draw, SoftwareRasterizer* raster, PixelRect area);
    // Draws the waiting screen cameras, only where they changed when they can tell.
    void DrawScreen();
    Canvas ScreenCanvas();
    void DropDeadTextures();
    void ShowScreenInWindow();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    // The window's screen: what cameras without a target draw into (none headless).
    SDL_Texture* screen_ = nullptr;
    Letterbox letterbox_;
    // No graphics card: our own rasterizer draws into the surface (headless) or
    // into canvas_, which each frame replaces the window's screen.
    bool software_ = false;
    std::vector<Color32> canvas_;
    // The frame being drawn: its marks (none: drawn whole) and its cameras so far.
    const FrameSignature* marks_ = nullptr;
    bool inFrame_ = false;
    bool screenCleared_ = false;  // by this frame's first screen cameras
    std::size_t camerasDrawn_ = 0;
    std::vector<Pending> pending_;
    // What the canvas shows, by the marks of the frame that drew it; none
    // (drawn whole next) after anything else drew there.
    struct Shown {
        std::uint64_t camera;
        std::vector<ItemPlace> items;
    };
    std::vector<Shown> shown_;
    bool shownKnown_ = false;
    PixelRect lastDrawn_;
    // Stretched sprites and grey copies kept from one frame to the next for the rasterizer.
    std::unique_ptr<RasterCache> rasterCache_;
    std::unordered_map<const Texture*, Upload> uploads_;
    std::unordered_map<const Texture*, Upload> targets_;
    // Buffers of the batch being built and of read-backs, kept between frames.
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine
