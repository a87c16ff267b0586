// RasterSpan: the inner loops of SoftwareRasterizer, one run of pixels of a
// row at a time, four pixels at once. Every loop blends "over" the row with
// SDL's integer rounding: the colour is multiplied by its alpha, what lay
// beneath shows through by the rest (alpha 0 leaves a pixel as it was, 255
// replaces it). Textured loops take the nearest texel, with coordinates in
// texels clamped to the texture's edges; pixel i of a run samples at
// s.at + i * s.step (one float product and sum, however long the run).
// Changing colours step by one float addition a pixel.
#pragma once

#include "engine/Color.h"

namespace engine::raster {

// The texels a run samples: `height` rows of `width`, (u, v) = (0, 0) in row 0.
struct TexelGrid {
    const Color32* texels = nullptr;
    int width = 0, height = 0;
};

// A value along the run: at the first pixel, and what each next pixel adds.
struct Ramp {
    float at = 0, step = 0;
};

// The texel tinted by the colour, channel by channel (a * b / 255, rounded down).
Color32 Modulate(Color32 texel, Color32 color);

// `colors` (one per pixel) over the run.
void BlendRun(Color32* dst, const Color32* colors, int count);
// One colour over the run.
void BlendColorRun(Color32* dst, int count, Color32 color);
// The texels under (s, t), tinted by one colour, over the run.
void BlendTexturedRun(Color32* dst, int count, const TexelGrid& texture, Ramp s, Ramp t, Color32 color);
// Colours changing along the run (each channel cut to 0..255), tinting the
// texels under (s, t); a null texture blends the colours alone.
void BlendShadedRun(Color32* dst, int count, const TexelGrid* texture, Ramp s, Ramp t, Ramp r, Ramp g, Ramp b, Ramp a);

}  // namespace engine::raster
