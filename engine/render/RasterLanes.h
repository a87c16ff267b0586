// RasterLanes: the arithmetic of the software rasterizer's inner loops on four
// pixels at once (SDL's integer rounding, no division), inline so that a
// triangle's row loop sets its constants up once instead of once a row.
// The rest of the game reaches it only through RasterSpan.h.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Color.h"

namespace engine::raster {

// The texels a run samples: `height` rows of `width`, (u, v) = (0, 0) in row
// 0; colours, or grey ones as grey | alpha << 8 (see RasterCache).
template <class Texel>
struct Grid {
    const Texel* texels = nullptr;
    int width = 0, height = 0;
};
using TexelGrid = Grid<Color32>;
using GreyGrid = Grid<std::uint16_t>;

// A value along the run: at the first pixel, and what each next pixel adds.
struct Ramp {
    float at = 0, step = 0;
};

namespace lanes {

using Bytes = std::uint8_t __attribute__((vector_size(16)));  // four pixels
using Pair = std::uint16_t __attribute__((vector_size(16)));
using Words = std::uint32_t __attribute__((vector_size(16)));
using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));
using Quad = std::uint16_t __attribute__((vector_size(8)));  // one pixel's channels
using QuadBytes = std::uint8_t __attribute__((vector_size(4)));

static_assert(std::endian::native == std::endian::little, "a pixel's red byte comes first in its 32 bits");

// Four pixels' channels, each wide enough for a product of two bytes: red and
// blue in one register, green and alpha in the other, each channel where its
// byte lay, so that widening and narrowing are a mask and a shift (SSE2 has
// no byte shuffle) and every instruction works on eight channels.
struct Lanes {
    Pair redBlue, greenAlpha;
};

// a * b / 255 in every channel, exact for bytes without a division.
template <class V>
inline V Mul255(V a, V b) {
    const V v = a * b;
    return (v + 1 + (v >> 8)) >> 8;
}

#if defined(__SSE2__)
// The same quotient by a multiply-high, three instructions instead of five:
// (v * 0x8081) >> 23 is v / 255 rounded down for every product of two bytes.
[[gnu::always_inline]] inline Pair Mul255(Pair a, Pair b) {
    return Pair(_mm_mulhi_epu16(__m128i(a * b), __m128i(Pair{} + 0x8081))) >> 7;
}
#endif

[[gnu::always_inline]] inline Lanes Mul255(Lanes a, Lanes b) {
    return {Mul255(a.redBlue, b.redBlue), Mul255(a.greenAlpha, b.greenAlpha)};
}

inline Bytes Load(const Color32* four) {
    Bytes v;
    std::memcpy(&v, four, sizeof v);
    return v;
}

inline void Store(Color32* four, Bytes v) { std::memcpy(static_cast<void*>(four), &v, sizeof v); }

[[gnu::always_inline]] inline Lanes Widen(Bytes v) {
    const Pair p = std::bit_cast<Pair>(v);
    return {p & 0xFF, p >> 8};
}

[[gnu::always_inline]] inline Bytes Narrow(Lanes v) {
    return std::bit_cast<Bytes>(Pair(v.redBlue | (v.greenAlpha << 8)));
}

inline Lanes Repeat(Color32 c) {
    return {Pair{c.r, c.b, c.r, c.b, c.r, c.b, c.r, c.b}, Pair{c.g, c.a, c.g, c.a, c.g, c.a, c.g, c.a}};
}

// Four colours over four pixels. No branch on alpha: 0 gives back the pixel and
// 255 the colour by the same arithmetic. The alpha channel itself is kept, not
// squared.
[[gnu::always_inline]] inline Bytes Over(Bytes dst, Lanes color) {
#if defined(__SSE2__)
    // Each pixel's alpha into both of its halves, by two word shuffles.
    const Pair alpha = Pair(_mm_shufflehi_epi16(_mm_shufflelo_epi16(__m128i(color.greenAlpha), 0xF5), 0xF5));
#else
    const Words a = std::bit_cast<Words>(color.greenAlpha) >> 16;
    const Pair alpha = std::bit_cast<Pair>(a | (a << 16));
#endif
    const Pair rest = 255 - alpha, keepAlpha{0, 255, 0, 255, 0, 255, 0, 255};
    const Lanes beneath = Widen(dst);
    return Narrow({Mul255(color.redBlue, alpha) + Mul255(rest, beneath.redBlue),
                   Mul255(color.greenAlpha, alpha | keepAlpha) + Mul255(rest, beneath.greenAlpha)});
}

// Whether all four lanes hold `value`.
[[gnu::always_inline]] inline bool Same(Words words, std::uint32_t value) {
    const Words equal = words == value;
#if defined(__SSE2__)
    return _mm_movemask_epi8(__m128i(equal)) == 0xFFFF;
#else
    return (equal[0] & equal[1] & equal[2] & equal[3]) != 0;
#endif
}

// The one to three pixels of a run's end as the first lanes of four (the
// rest clear), built in registers: a copy through memory would stall the
// load that reads it back whole.
[[gnu::always_inline]] inline Bytes LoadFew(const Color32* from, int count) {
    auto at = [from](int k) { return std::bit_cast<std::uint32_t>(from[k]); };
    return std::bit_cast<Bytes>(Words{at(0), count > 1 ? at(1) : 0u, count > 2 ? at(2) : 0u, 0u});
}

[[gnu::always_inline]] inline void StoreFew(Color32* to, Bytes v, int count) {
    const Words w = std::bit_cast<Words>(v);
    to[0] = std::bit_cast<Color32>(w[0]);
    if (count > 1) to[1] = std::bit_cast<Color32>(w[1]);
    if (count > 2) to[2] = std::bit_cast<Color32>(w[2]);
}

// Runs `group` (four pixels in, four out) along the run; the last one to
// three pixels go through it with clear pixels after them, left unwritten.
template <class Group>
[[gnu::always_inline]] inline void ForEachFour(Color32* dst, int count, Group group) {
    int i = 0;
    for (; i + 4 <= count; i += 4) Store(dst + i, group(Load(dst + i)));
    if (i < count) StoreFew(dst + i, group(LoadFew(dst + i, count - i)), count - i);
}

// Four pixels of `from` where `keep` is set, of `to` elsewhere.
[[gnu::always_inline]] inline Bytes Select(Words keep, Bytes from, Bytes to) {
    const Bytes mask = std::bit_cast<Bytes>(keep);
    return (from & mask) | (to & ~mask);
}

// The first four pixels of a run; each group of four adds four.
inline constexpr Floats kFirstPixels{0, 1, 2, 3};

// Runs `group` along the run like ForEachFour, for a group that takes the
// places along the run of its four pixels (as floats, for the texels they
// sample) and computes them from that and from what lay beneath them alone.
// The end of a run that is no whole four is drawn as the run's last four
// pixels, computed before the fours before them are stored: where they
// overlap they come out the same. A run shorter than four is drawn as four
// whose pixels past the run are written back as they were, where its row
// (ending at rowEnd) goes on that far. Both spare a run's end the branches of
// going pixel by pixel. The group is only ever asked for pixels of the run:
// lanes past a short run's end repeat its first pixel, which also spares a
// strand the texels past its edge.
template <class Group>
[[gnu::always_inline]] inline void ForEachFourInRow(Color32* dst, int count, const Color32* rowEnd, Group group) {
    if (count >= 4) {
        const int last = count - 4;
        const Bytes end = group(kFirstPixels + float(last), Load(dst + last));
        Floats pixels = kFirstPixels;
        for (int i = 0; i < last; i += 4, pixels += 4) Store(dst + i, group(pixels, Load(dst + i)));
        Store(dst + last, end);
        return;
    }
    const Floats pixels = kFirstPixels < float(count) ? kFirstPixels : Floats{};
    if (rowEnd - dst >= 4) {
        const Bytes beneath = Load(dst);
        Store(dst, Select(Words{0, 1, 2, 3} < std::uint32_t(count), group(pixels, beneath), beneath));
    } else if (count > 0) {
        StoreFew(dst, group(pixels, LoadFew(dst, count)), count);
    }
}

// The largest texture a triangle samples: a texel's place is found with
// multiplies of 16-bit numbers.
inline constexpr int kMaxSampledSide = 32767;

// `value` held within [low, high]; a coordinate that is not a number goes to low.
[[gnu::always_inline]] inline Floats Clamp(Floats value, Floats low, Floats high) {
#if defined(__SSE2__)
    return _mm_min_ps(_mm_max_ps(value, low), high);
#else
    value = value > low ? value : low;
    return value < high ? value : high;
#endif
}

// The nearest texels of a texture along runs whose coordinates step by the
// same amounts from pixel to pixel, four at a time, clamped to the texture's
// edges (in floats, where a coordinate far outside cannot overflow the cut to
// integers), widened into lanes.
template <class Texel>
class Sampler {
public:
    Sampler(const Grid<Texel>& texture, float sStep, float tStep)
        : texels_(texture.texels),
          widthAndOne_(Words{} + (std::uint32_t(texture.width) << 16 | 1)),
          lastU_(Floats{} + float(texture.width - 1)),
          lastV_(Floats{} + float(texture.height - 1)),
          sStep_(Floats{} + sStep),
          tStep_(Floats{} + tStep) {}

    // The texels under pixels `pixel` of a run whose first pixel samples (s, t).
    [[gnu::always_inline]] Lanes At(float s, float t, Floats pixel) const {
        const Floats zero{};
        const Floats u = Clamp(s + pixel * sStep_, zero, lastU_), v = Clamp(t + pixel * tStep_, zero, lastV_);
        // Cut to integers as signed: both are far below 2^31 after the clamp.
        const Words column = std::bit_cast<Words>(__builtin_convertvector(u, Ints)),
                    row = std::bit_cast<Words>(__builtin_convertvector(v, Ints));
#if defined(__SSE2__)
        // row * width + column as one multiply-add of 16-bit halves.
        const Words index = Words(_mm_madd_epi16(__m128i(column | row << 16), __m128i(widthAndOne_)));
#else
        const Words index = row * (widthAndOne_ >> 16) + column;
#endif
        // The four places through memory: taken out of the register one by
        // one they would cost the vector unit more than the blend's
        // multiplies, and a strand's rows wait on that unit, not on the
        // loads (the empty asm keeps the compiler from taking them out of
        // the register after all).
        alignas(16) std::uint32_t at[4];
        std::memcpy(at, &index, sizeof at);
        __asm__ volatile("" : "+m"(at));
        if constexpr (sizeof(Texel) == 4) {
            auto texel = [&](int k) { return std::bit_cast<std::uint32_t>(texels_[at[k]]); };
            return Widen(std::bit_cast<Bytes>(Words{texel(0), texel(1), texel(2), texel(3)}));
        } else {
#if defined(__SSE2__)
            // The four texels side by side, paired in plain registers, each
            // byte widened: grey, alpha of each pixel is green, alpha; grey,
            // grey its red, blue.
            auto pair = [&](int k) { return int(texels_[at[k]] | std::uint32_t(texels_[at[k + 1]]) << 16); };
            const __m128i packed = _mm_unpacklo_epi32(_mm_cvtsi32_si128(pair(0)), _mm_cvtsi32_si128(pair(2)));
            const __m128i greenAlpha = _mm_unpacklo_epi8(packed, _mm_setzero_si128());
            return {Pair(_mm_shufflehi_epi16(_mm_shufflelo_epi16(greenAlpha, 0xA0), 0xA0)), Pair(greenAlpha)};
#else
            const Words texels{texels_[at[0]], texels_[at[1]], texels_[at[2]], texels_[at[3]]};
            const Words grey = texels & 0xFF;
            return {Pair(grey | grey << 16), Pair(grey | (texels >> 8) << 16)};
#endif
        }
    }

private:
    // Everything At needs in the form it uses it in: a triangle's rows are
    // many and short, and what a row would set up again costs as much as its
    // pixels.
    const Texel* texels_;
    Words widthAndOne_;  // width << 16 | 1 in every lane
    Floats lastU_, lastV_;
    Floats sStep_, tStep_;
};

}  // namespace lanes

}  // namespace engine::raster
