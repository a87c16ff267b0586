// SdlWindow: the game's window: resizable, high-DPI aware, drawn with the GPU
// renderer when there is one and SDL's software renderer otherwise. A
// "graphics card" that is itself a software rasterizer (Mesa's llvmpipe,
// softpipe or swrast: a machine without one, or a virtual display) redraws
// every pixel of every frame on several cores; there the window draws with the
// software renderer, which keeps what did not change (WindowRenderer::Automatic),
// as it does at once on a machine with no graphics device (GraphicsDevice).
//
// What holds at any window size: the game sees a fixed screen of the size given
// to Open (the authored 1280x720), shown as large as fits, centred, with black
// bars where the window's shape differs (Letterbox); nothing is stretched.
// PumpEvents feeds SDL's events into the application's input, every position
// mapped once through that same fit into screen pixels with the origin at the
// bottom left (SDL leaves them in window points, as no logical size is set).
// A press or a finger that goes down on a bar is not passed on, so it hits
// nothing; a press that began on the screen is followed onto a bar to its release.
//
// Pointer rules: the primary mouse button is the pointer; fingers are touches
// (two of them pinch). SDL also reports the first finger as the mouse, for the
// code that reads only the mouse; the UI and the game's pointer take the fingers
// while any is down and the mouse otherwise, so a tap acts once. A mouse that SDL
// would also report as a finger is dropped as a finger for the same reason.
// Escape and the device back key are KeyCode::Escape; F12 is KeyCode::F12 (the
// developer's screen log), F3 is KeyCode::F3 (the frame-time overlay).
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Letterbox.h"
#include "engine/render/SdlRenderBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Application;

// Which renderer draws the window: see above; Gpu and Software as asked.
enum class WindowRenderer { Automatic, Gpu, Software };

class SdlWindow {
public:
    // A window of width x height points showing a screen of width x height pixels;
    // nullptr (logged) when there is no display to open a window on.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                           WindowRenderer renderer = WindowRenderer::Automatic);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    RenderBackend& Backend() { return *backend_; }
    SDL_Window* Window() const { return window_; }

    // Handles every pending event; false once the window has been closed.
    [[nodiscard]] bool PumpEvents(Application& app);
    // Sleeps until `until`, handling each event as it comes (never spinning), or
    // only until the first input with `untilInput`; false once the window has
    // been closed.
    [[nodiscard]] bool WaitEvents(Application& app, std::chrono::steady_clock::time_point until, bool untilInput);
    // When the player last pressed, moved, touched or typed.
    std::chrono::steady_clock::time_point LastInput() const { return lastInput_; }
    // Whether the window lost its picture (shown again, resized) since the last
    // call, so the next frame must be drawn even if nothing in it changed.
    bool TakePictureLost() { return std::exchange(pictureLost_, false); }
    void Handle(const SDL_Event& event, Application& app);
    bool Closed() const { return closed_; }

    // A window position (points, origin top left) on the game's screen, as the window is now.
    Vector2 ToScreen(Vector2 windowPoint) const;

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderBackend> backend, Letterbox letterbox);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    Letterbox letterbox_;
    bool closed_ = false;
    bool pictureLost_ = true;
    std::chrono::steady_clock::time_point lastInput_ = std::chrono::steady_clock::now();
};

}  // namespace engine
