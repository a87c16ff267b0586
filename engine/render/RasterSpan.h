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
#include "engine/render/RasterLanes.h"

namespace engine::raster {

// The texel tinted by the colour, channel by channel (a * b / 255, rounded down).
Color32 Modulate(Color32 texel, Color32 color);

// `colors` (one per pixel) over the run.
void BlendRun(Color32* dst, const Color32* colors, int count);
// The run's pixels replaced by one colour, no blending.
void FillRun(Color32* dst, int count, Color32 color);
// One colour over the run.
void BlendColorRun(Color32* dst, int count, Color32 color);
// One texture tinted by one colour over the rows of a triangle, whose texture
// coordinates step by the same amounts along every row (a strand's): set up
// once for the triangle, so that each row only blends.
template <class Texel>
class TintedRows {
public:
    TintedRows(const Grid<Texel>& texture, float sStep, float tStep, Color32 color)
        : sampler_(texture, sStep, tStep), tint_(lanes::Repeat(color)) {}

    // The run of `count` pixels at dst, its first pixel sampling (s, t), in a
    // row of pixels that ends at rowEnd (see ForEachFourInRow).
    [[gnu::always_inline]] void Blend(Color32* dst, int count, float s, float t, const Color32* rowEnd) const {
        lanes::ForEachFourInRow(dst, count, rowEnd, [&](lanes::Floats pixels, lanes::Bytes four) {
            return lanes::Over(four, lanes::Mul255(sampler_.At(s, t, pixels), tint_));
        });
    }

private:
    lanes::Sampler<Texel> sampler_;
    lanes::Lanes tint_;
};

// Colours changing along the run (each channel cut to 0..255), tinting the
// texels under (s, t); a null texture blends the colours alone.
void BlendShadedRun(Color32* dst, int count, const TexelGrid* texture, Ramp s, Ramp t, Ramp r, Ramp g, Ramp b, Ramp a);

}  // namespace engine::raster
