/*
 * Opens SDL windows without a display, using the renderer the caller names. Asking for any
 * renderer but "software" also turns off the leak check in address-sanitized builds, for the whole
 * process.
 */
#include "support/OffscreenWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace {

// Never goes back to false: the leak check runs once, at exit.
bool graphicsLibrariesLoaded = false;

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Asked by the leak check when the process ends.
extern "C" int __lsan_is_turned_off() { return graphicsLibrariesLoaded ? 1 : 0; }
#endif

namespace testsupport {

std::unique_ptr<engine::SdlWindow> OpenOffscreenWindow(const char* title, int width, int height,
                                                       const char* renderDriver) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (std::string_view(renderDriver) != "software") graphicsLibrariesLoaded = true;
    // The hint must be in place before the window opens, and is reset so that later windows don't
    // inherit it.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
    auto window = engine::SdlWindow::Open(title, width, height);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    return window;
}

}  // namespace testsupport
