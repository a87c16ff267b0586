// ChangedArea: where a screen that keeps its last picture must be drawn again.
// Each item of a frame comes as its mark (equal marks draw the same pixels)
// and the pixels it covers. The items both frames keep are the longest run of
// marks the two have in the same order; every other item, of either frame,
// appeared, vanished, changed or moved in the drawing order, and the area is
// the rectangle around what they cover. Outside it both frames put the same
// items, in the same order, on every pixel.
#pragma once

#include <cstdint>
#include <span>

#include "engine/render/SoftwareRasterizer.h"

namespace engine {

struct ItemPlace {
    std::uint64_t mark = 0;
    PixelRect bounds;  // every pixel the item may touch; empty when it draws nothing
};

PixelRect ChangedArea(std::span<const ItemPlace> before, std::span<const ItemPlace> now);

}  // namespace engine
