/*
 * Opens the game's window, chooses what draws into it and turns SDL's events into queued input and
 * notices for the application. Open builds in stages (SDL subsystems, window, backend) and undoes
 * the earlier stages when a later one fails; the destructor takes them down in reverse. PumpEvents
 * and WaitEvents differ in how they wait, but both pass each event to Handle, which maps positions
 * through ToScreen and records closing, a lost picture and the time of the last input. Those
 * records are what the two loops and the caller read afterwards.
 */
#include "engine/render/SdlWindow.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

namespace {

// The order is not SDL's own, which numbers the middle button 2 and the right one 3, so
// subtracting one would swap them. Other buttons, such as the side ones, give -1, and Handle then
// drops the event, position included.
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

// Writes `out` only when it returns true, so a caller may pass an unset variable but must check
// the result first. The codes compared are keycodes, which follow the keyboard layout: Z and Y are
// the keys that type those letters, wherever they sit.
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
        case SDLK_F12:
            out = KeyCode::F12;
            return true;
        case SDLK_z:
            out = KeyCode::Z;
            return true;
        case SDLK_y:
            out = KeyCode::Y;
            return true;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            out = KeyCode::Control;
            return true;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            out = KeyCode::Shift;
            return true;
        case SDLK_F3:
            out = KeyCode::F3;
            return true;
        default:
            return false;
    }
}

// What OpenGL says draws for the renderer, when it is an OpenGL one ("" if not known).
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The order of the tests matters: info.name is filled in only when the call succeeds.
    // Comparing six characters accepts "opengl" as well as "opengles2".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return "";
    // The renderer leaves its context current; glGetString(GL_RENDERER).
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so the engine need not link against OpenGL for this one call.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // glGetString may return null, from which a std::string must not be built. The returned string
    // is a copy, so it stays valid after the renderer is gone.
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Whether an OpenGL renderer's name is one of Mesa's software rasterizers.
bool IsSoftwareRasterizer(const std::string& glName) {
    // Searches anywhere in the name, as drivers add details around it: "llvmpipe (256 bits)"
    // matches "llvmpipe". An empty name matches nothing, so a renderer that could not be
    // identified is kept.
    for (const char* known : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (glName.find(known) != std::string::npos) return true;
    return false;
}

std::unique_ptr<SdlRenderBackend> SoftwareBackendFor(SDL_Window* window, Letterbox letterbox) {
    // SDL would show the software renderer's picture through an OpenGL texture,
    // which without a graphics card is Mesa's rasterizer again: a thread per core
    // and its libraries loaded. X11 takes the picture straight, by shared memory,
    // and the offscreen driver (the tests' window) keeps it in memory.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::string_view(driver) == "x11" || std::string_view(driver) == "offscreen"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Has to come after the hint, which SDL reads when it sets up the window's surface for this
    // renderer.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer ? SdlRenderBackend::ForWindow(renderer, letterbox) : nullptr;
}

// The renderer that draws into the window (see WindowRenderer), else SDL's
// software one; nullptr (logged) when neither can.
std::unique_ptr<SdlRenderBackend> BackendFor(SDL_Window* window, Letterbox letterbox, WindowRenderer choice) {
    // Stays null on every path that ends in software drawing; the fallback below the branches is
    // shared by all of them.
    std::unique_ptr<SdlRenderBackend> backend;
    if (choice == WindowRenderer::Software) {
        Log::Info("Window: drawing in software, as asked");
    } else if (choice == WindowRenderer::Automatic && !HasGraphicsDevice()) {
        Log::Info(
            "Window: no graphics card on this machine (no /dev/dri, no NVIDIA or WSL device); drawing in software "
            "(--renderer gpu tries OpenGL anyway)");
    } else {
        // Reached for Gpu without looking for a device first, and for Automatic when one was
        // found.
        SDL_Renderer* renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        backend = renderer ? SdlRenderBackend::ForWindow(renderer, letterbox) : nullptr;
        // Empty for renderers that are not OpenGL, such as Direct3D or Metal: they pass both name
        // checks below and are kept.
        const std::string glName = backend ? GlRendererName(backend->Renderer()) : "";
        if (!backend) {
            Log::Info("Window: no GPU renderer ({}); drawing in software", SDL_GetError());
        } else if (choice == WindowRenderer::Automatic && IsSoftwareRasterizer(glName)) {
            Log::Info(
                "Window: the graphics card is the software rasterizer '{}', which redraws the whole window "
                "every frame on several cores; drawing in software instead, only what changed "
                "(--renderer gpu keeps it)",
                glName);
            // The GPU renderer must be gone before the fallback runs, since SDL allows a window
            // one renderer at a time.
            backend.reset();
        } else if (!glName.empty()) {
            Log::Info("Window: OpenGL draws with '{}'", glName);
        }
    }
    // Even an explicit Gpu choice ends here when no accelerated renderer could be made, so the
    // choice is a preference and not a guarantee.
    if (!backend) backend = SoftwareBackendFor(window, letterbox);
    if (!backend) {
        Log::Warning("Window: cannot draw into the window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(backend->Renderer(), &info) == 0)
        Log::Info("Window: drawing with the {} renderer", info.name);
    return backend;
}

// Any type other than down or up counts as Moved, so call it for finger events only, as Handle
// does.
TouchPhase PhaseOf(Uint32 type) {
    return type == SDL_FINGERDOWN ? TouchPhase::Began : type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
}

}  // namespace

// Takes over the window and also the subsystem reference that Open acquired; the destructor gives
// back both.
SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderBackend> backend, Letterbox letterbox)
    : window_(window), backend_(std::move(backend)), letterbox_(letterbox) {}

// The backend is reset by hand because members are destroyed after this body, when the window and
// SDL's video would already be gone.
SdlWindow::~SdlWindow() {
    backend_.reset();  // the renderer goes before its window
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts these references, so this releases the one taken in Open and leaves other users
    // of the subsystems running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, WindowRenderer renderer) {
    // The first finger is also the mouse (the game reads it only while no finger
    // is down), and the mouse is never also a finger: each would act twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning("Window: no display: {}", SDL_GetError());
        return nullptr;
    }
    // The size is in points. With high DPI allowed, the drawable may have more pixels: 1280x720
    // points can be 2560x1440 pixels on a 2x display.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Warning("Window: cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Fixed from the requested size, so later resizing changes the fit and not the screen the game
    // sees.
    const Letterbox letterbox{width, height};
    auto backend = BackendFor(window, letterbox, renderer);
    if (!backend) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(backend), letterbox));
}

// Asks for both sizes on every call, so a resize or a move to a display of another density needs
// no cached value updated.
Vector2 SdlWindow::ToScreen(Vector2 windowPoint) const {
    Letterbox::Window size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    SDL_GetRendererOutputSize(backend_->Renderer(), &size.drawableWidth, &size.drawableHeight);
    return letterbox_.ToScreen(windowPoint, size);
}

// Empties the queue even after a close event. Nothing sets closed_ back, so once false is
// returned, every later call returns false too.
bool SdlWindow::PumpEvents(Application& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, app);
    return !closed_;
}

bool SdlWindow::WaitEvents(Application& app, std::chrono::steady_clock::time_point until, bool untilInput) {
    using namespace std::chrono;
    SDL_Event event;
    // Compared with the stamp Handle sets, so input from before this call does not end the wait.
    const auto inputBefore = lastInput_;
    // A deadline already past handles no events at all; they stay queued for PumpEvents. Inside
    // the loop the time left is positive, so the wait below is at least 1: 0.4 ms left waits 1 ms,
    // 2.3 ms waits 3.
    for (auto now = steady_clock::now(); now < until && !closed_; now = steady_clock::now()) {
        // Whole milliseconds, rounded up: a timeout of 0 would return at once and spin.
        const auto wait = ceil<milliseconds>(until - now).count();
        if (SDL_WaitEventTimeout(&event, int(wait))) Handle(event, app);
        // Stops after the event that brought the input; anything behind it stays in SDL's queue.
        if (untilInput && lastInput_ != inputBefore) break;
    }
    return !closed_;
}

namespace {
// Window and quit events are left out, so a resize or a change of focus neither moves LastInput
// nor ends a wait for input.
bool IsInput(Uint32 type) {
    switch (type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}
}  // namespace

void SdlWindow::Handle(const SDL_Event& event, Application& app) {
    Input& input = app.input;
    // Stamped before any filtering: a press on a bar, a key without a KeyCode and a key repeat all
    // count as activity, though none of them is queued as a press.
    if (IsInput(event.type)) lastInput_ = std::chrono::steady_clock::now();
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // A flag and not a count: several of these events before the next
                    // TakePictureLost ask for one redraw.
                    pictureLost_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    pictureLost_ = true;
                    // True for minimized, false for restored. SDL also reports a window as
                    // restored when it leaves the maximized state, so a false can arrive with no
                    // true before it.
                    app.QueueNotice(
                        {Application::AppNotice::Kind::Pause, event.window.event == SDL_WINDOWEVENT_MINIMIZED});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Releases made while another window has the focus may never be reported here,
                    // so held input is not carried across the change.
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
            input.QueueMouseMove(ToScreen({float(event.motion.x), float(event.motion.y)}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (int b = ButtonIndex(event.button.button); b >= 0) {
                const Vector2 at = ToScreen({float(event.button.x), float(event.button.y)});
                // Queued ahead of the button, so the press or release follows the position it
                // happened at. A press on a bar still moves the pointer.
                input.QueueMouseMove(at);
                // A release always goes through: the press it ends may have begun on the screen.
                if (event.type == SDL_MOUSEBUTTONUP || letterbox_.Contains(at))
                    input.QueueMouseButton(b, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already handled as the mouse
            // Finger positions run 0..1 across the window. A finger that goes down
            // on a bar is never queued; its moves and lift are then dropped by Input.
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            // Scaled to points first, because that is what ToScreen takes: 0.25 across a window
            // 1280 points wide is 320.
            const Vector2 at = ToScreen({event.tfinger.x * float(w), event.tfinger.y * float(h)});
            if (event.type == SDL_FINGERDOWN && !letterbox_.Contains(at)) break;
            // SDL's 64-bit id is cut to int the same way for down, move and lift, so the events of
            // one finger still carry one id.
            input.QueueTouch(int(event.tfinger.fingerId), PhaseOf(event.type), at);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key;
            // Repeats are dropped, so a held key queues one press and one release. `key` is read
            // only after KeyFor has set it.
            if (!event.key.repeat && KeyFor(event.key.keysym.sym, key)) input.QueueKey(key, event.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
