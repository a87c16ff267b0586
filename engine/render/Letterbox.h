// Letterbox: where the game's fixed screen (1280x720 as authored) lands in a
// window of any size and shape: as large as fits, centred, its proportions kept,
// bars filling the rest. Pointer positions go back through the same fit, so a
// point on a bar lies outside the screen. Plain arithmetic, no SDL: the window
// draws and maps with one Letterbox so picture and pointer always agree.
#pragma once

#include "engine/Vector2.h"

namespace engine {

struct Letterbox {
    // A place in the drawable, in whole pixels with the origin at the top left.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Area&) const = default;
    };
    // The window as SDL measures it: its size in points (where mouse and finger
    // positions live) and the size in pixels of what is drawn into it, larger on a
    // high-DPI display.
    struct Window {
        int width = 0, height = 0;
        int drawableWidth = 0, drawableHeight = 0;
    };

    int screenWidth = 1280;
    int screenHeight = 720;

    // Where the screen is drawn in a drawable of that many pixels; empty when it has no pixels.
    Area Fit(int drawableWidth, int drawableHeight) const;

    // A window position (points, origin top left) as a position on the game's
    // screen (pixels, origin bottom left). Off the screen on a bar, and far off
    // it (-1, -1) in a window with no size.
    Vector2 ToScreen(Vector2 windowPoint, const Window& window) const;

    // The point lies on one of the screen's pixels (not on a bar).
    bool Contains(Vector2 screenPoint) const;
};

}  // namespace engine
