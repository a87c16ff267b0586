// HairArt: the hair atlas and the stubble texture.
//
// Hair atlas: two columns (u 0-0.5, 0.5-1) of sixteen rows counted from the top.
// Each style takes four rows in the order base, highlight, shadow, solid:
// straight rows 0-3, curly 4-7, wavy 8-11, braided 12-15 of column 0; braided2
// rows 0-3 of column 1. Across a row, s runs from the root (left) to the tip
// (right); down a row, t runs across the strand. The pixels are white with an
// alpha shape: strands are tinted by their vertex colours when drawn.
#pragma once

#include "engine/Texture.h"

namespace art {

engine::Texture PaintHairAtlas();
// Stubble: short dark dots scattered over a clear square, tinted by the hair colour.
engine::Texture PaintStubble();

}  // namespace art
