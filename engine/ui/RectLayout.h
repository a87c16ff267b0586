// RectLayout: where a UI rectangle sits on screen. A rectangle is laid out in
// its own local units (canvas units, before the canvas scale) around its pivot;
// origin and scale map those units to screen pixels (origin bottom left). UI
// rectangles are axis aligned: scale and translation only, no rotation.
#pragma once

#include <algorithm>

#include "engine/Sprite.h"
#include "engine/Vector2.h"

namespace engine::ui {

struct RectLayout {
    Vector2 origin;       // screen pixels of the local point (0, 0), the pivot
    Vector2 scale{1, 1};  // screen pixels per local unit
    Rect rect;            // the rectangle in local units, relative to the pivot

    Vector2 ToScreen(Vector2 local) const { return {origin.x + local.x * scale.x, origin.y + local.y * scale.y}; }
    // Undefined for a zero scale; such a rectangle covers no pixel anyway.
    Vector2 ToLocal(Vector2 screen) const { return {(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y}; }
    // The rectangle in screen pixels, with a positive size even under a mirroring scale.
    Rect ScreenRect() const {
        Vector2 a = ToScreen({rect.x, rect.y});
        Vector2 b = ToScreen({rect.x + rect.width, rect.y + rect.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

// The overlap of two screen rectangles (zero size when they do not meet).
inline Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine::ui
