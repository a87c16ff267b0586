// SdlWindow: the game's window: resizable, high-DPI aware, drawn with the GPU
// renderer when there is one and SDL's software renderer otherwise. PumpEvents
// feeds SDL's events into the application's input: the primary mouse button is
// the pointer (touches also reach it as SDL's mouse events), fingers are touches,
// Escape and the device back key are KeyCode::Escape. Positions are converted to
// drawable pixels with the origin at the bottom left.
#pragma once

#include <memory>
#include <string>

#include "engine/render/SdlRenderBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Application;

class SdlWindow {
public:
    // nullptr (logged) when there is no display to open a window on.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    RenderBackend& Backend() { return *backend_; }

    // Handles every pending event; false once the window has been closed.
    [[nodiscard]] bool PumpEvents(Application& app);
    void Handle(const SDL_Event& event, Application& app);
    bool Closed() const { return closed_; }

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderBackend> backend);
    Vector2 ToScreen(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    bool closed_ = false;
};

}  // namespace engine
