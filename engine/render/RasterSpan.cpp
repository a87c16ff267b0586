/*
 * Blends or fills runs of pixels in groups of four, by way of the lanes helpers. A group is
 * widened to 16-bit channels, multiplied, laid over the row and narrowed again. The one to three
 * pixels left at the end take the same arithmetic, padded with clear pixels that are not written
 * back.
 */
#include "engine/render/RasterSpan.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace engine::raster {

using namespace lanes;

Color32 Modulate(Color32 texel, Color32 color) {
    // The products need 16 bits, as 255 * 255 = 65025; a channel of 200 tinted by 128 gives 25600
    // / 255, cut to 100.
    auto widen = [](Color32 c) { return __builtin_convertvector(std::bit_cast<QuadBytes>(c), Quad); };
    return std::bit_cast<Color32>(__builtin_convertvector(Mul255(widen(texel), widen(color)), QuadBytes));
}

void BlendRun(Color32* dst, const Color32* colors, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        // Most of a cached sprite is wholly opaque or wholly clear, and in runs.
        const Bytes four = Load(colors + i);
        const Words alpha = std::bit_cast<Words>(four) >> 24;
        // Both shortcuts match what Over would give: alpha 255 yields the colour itself, alpha 0
        // the pixel beneath.
        if (Same(alpha, 255u))
            Store(dst + i, four);
        else if (!Same(alpha, 0u))
            Store(dst + i, Over(Load(dst + i), Widen(four)));
    }
    if (i < count)
        StoreFew(dst + i, Over(LoadFew(dst + i, count - i), Widen(LoadFew(colors + i, count - i))), count - i);
}

void FillRun(Color32* dst, int count, Color32 color) {
    const Bytes four = std::bit_cast<Bytes>(Words{} + std::bit_cast<std::uint32_t>(color));
    ForEachFour(dst, count, [&](Bytes) { return four; });
}

void BlendColorRun(Color32* dst, int count, Color32 color) {
    const Lanes lanes = Repeat(color);
    ForEachFour(dst, count, [&](Bytes four) { return Over(four, lanes); });
}

void BlendShadedRun(Color32* dst, int count, const TexelGrid* texture, Ramp s, Ramp t, Ramp r, Ramp g, Ramp b, Ramp a) {
    Floats channels{r.at, g.at, b.at, a.at};
    const Floats step{r.step, g.step, b.step, a.step};
    const Floats zero{0, 0, 0, 0}, full = zero + 255.0f;
    auto next = [&] {
        // Only the copy is clamped, not the running sum: red from 300 in steps of -20 shows 255,
        // 255, 255, 240.
        const Floats c = channels > zero ? channels : zero;
        channels += step;
        return std::bit_cast<std::uint32_t>(
            __builtin_convertvector(__builtin_convertvector(c < full ? c : full, Ints), QuadBytes));
    };
    std::optional<Sampler<Color32>> texels;
    if (texture) texels.emplace(*texture, s.step, t.step);
    Floats pixel = kFirstPixels;
    ForEachFour(dst, count, [&](Bytes four) {
        // Braces evaluate from left to right, so the four calls fill the lanes in pixel order.
        Lanes colors = Widen(std::bit_cast<Bytes>(Words{next(), next(), next(), next()}));
        if (texels) colors = Mul255(texels->At(s.at, t.at, pixel), colors);
        pixel += 4;
        return Over(four, colors);
    });
}

}  // namespace engine::raster
