// A game window on SDL's offscreen video driver, for tests: never a window on a
// developer's desktop. One drawn by a graphics card's renderer (Mesa's, where
// there is no card) turns the sanitizer's leak check off for the rest of the
// process: Mesa keeps what it allocates and unloads its libraries before the
// check could name them.
#pragma once

#include <memory>

#include "engine/render/SdlWindow.h"

namespace testsupport {

// `renderDriver` is SDL's name for what draws it ("software", "opengles2").
std::unique_ptr<engine::SdlWindow> OpenOffscreenWindow(const char* title, int width, int height,
                                                       const char* renderDriver);

}  // namespace testsupport
