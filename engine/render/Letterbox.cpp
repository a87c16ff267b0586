#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Area Letterbox::Fit(int drawableWidth, int drawableHeight) const {
    if (drawableWidth <= 0 || drawableHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
    const double scale =
        std::min(double(drawableWidth) / double(screenWidth), double(drawableHeight) / double(screenHeight));
    // Rounded, the fitting side can only come out at the drawable's own size, never over it.
    const int width = std::min(drawableWidth, int(std::lround(screenWidth * scale)));
    const int height = std::min(drawableHeight, int(std::lround(screenHeight * scale)));
    return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

Vector2 Letterbox::ToScreen(Vector2 windowPoint, const Window& window) const {
    const Area area = Fit(window.drawableWidth, window.drawableHeight);
    if (window.width <= 0 || window.height <= 0 || area.width <= 0 || area.height <= 0) return {-1, -1};
    const double pixelX = double(windowPoint.x) * window.drawableWidth / window.width;
    const double pixelY = double(windowPoint.y) * window.drawableHeight / window.height;
    const double x = (pixelX - area.x) * screenWidth / area.width;
    const double yFromTop = (pixelY - area.y) * screenHeight / area.height;
    return {float(x), float(screenHeight - yFromTop)};
}

bool Letterbox::Contains(Vector2 p) const {
    // Rows count up from the bottom, so the top row's pixels reach y = screenHeight.
    return p.x >= 0 && p.x < float(screenWidth) && p.y > 0 && p.y <= float(screenHeight);
}

}  // namespace engine
