#include "engine/render/SdlWindow.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

namespace {

int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool KeyFor(SDL_Keycode key, KeyCode& out) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out = KeyCode::Escape;
            return true;
        case SDLK_SPACE:
            out = KeyCode::Space;
            return true;
        case SDLK_RETURN:
            out = KeyCode::Return;
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderBackend> backend)
    : window_(window), backend_(std::move(backend)) {}

SdlWindow::~SdlWindow() {
    backend_.reset();  // the renderer goes before its window
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning("Window: no display: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Warning("Window: cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::Info("Window: no GPU renderer ({}); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Warning("Window: cannot draw into the window: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) Log::Info("Window: drawing with the {} renderer", info.name);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::make_unique<SdlRenderBackend>(renderer, nullptr)));
}

Vector2 SdlWindow::ToScreen(float windowX, float windowY) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const float pw = float(backend_->ScreenWidth()), ph = float(backend_->ScreenHeight());
    const float sx = w > 0 ? pw / float(w) : 1, sy = h > 0 ? ph / float(h) : 1;
    return {windowX * sx, ph - windowY * sy};
}

bool SdlWindow::PumpEvents(Application& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, app);
    return !closed_;
}

void SdlWindow::Handle(const SDL_Event& event, Application& app) {
    Input& input = app.input;
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    app.QueueNotice(
                        {Application::AppNotice::Kind::Pause, event.window.event == SDL_WINDOWEVENT_MINIMIZED});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input.Reset();
                    app.QueueNotice({Application::AppNotice::Kind::Focus, false});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    app.QueueNotice({Application::AppNotice::Kind::Focus, true});
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            input.QueueMouseMove(ToScreen(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (int b = ButtonIndex(event.button.button); b >= 0) {
                input.QueueMouseMove(ToScreen(float(event.button.x), float(event.button.y)));
                input.QueueMouseButton(b, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run 0..1 across the window.
            const float pw = float(backend_->ScreenWidth()), ph = float(backend_->ScreenHeight());
            TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
            input.QueueTouch(int(event.tfinger.fingerId), phase, {event.tfinger.x * pw, (1 - event.tfinger.y) * ph});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key;
            if (!event.key.repeat && KeyFor(event.key.keysym.sym, key)) input.QueueKey(key, event.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
