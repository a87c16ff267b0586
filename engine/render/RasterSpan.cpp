#include "engine/render/RasterSpan.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace engine::raster {

namespace {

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
V Mul255(V a, V b) {
    const V v = a * b;
    return (v + 1 + (v >> 8)) >> 8;
}

[[gnu::always_inline]] inline Lanes Mul255(Lanes a, Lanes b) {
    return {Mul255(a.redBlue, b.redBlue), Mul255(a.greenAlpha, b.greenAlpha)};
}

Bytes Load(const Color32* four) {
    Bytes v;
    std::memcpy(&v, four, sizeof v);
    return v;
}

void Store(Color32* four, Bytes v) { std::memcpy(static_cast<void*>(four), &v, sizeof v); }

[[gnu::always_inline]] inline Lanes Widen(Bytes v) {
    const Pair p = std::bit_cast<Pair>(v);
    return {p & 0xFF, p >> 8};
}

[[gnu::always_inline]] inline Bytes Narrow(Lanes v) {
    return std::bit_cast<Bytes>(Pair(v.redBlue | (v.greenAlpha << 8)));
}

Lanes Repeat(Color32 c) {
    return {Pair{c.r, c.b, c.r, c.b, c.r, c.b, c.r, c.b}, Pair{c.g, c.a, c.g, c.a, c.g, c.a, c.g, c.a}};
}

// Four colours over four pixels. No branch on alpha: 0 gives back the pixel and
// 255 the colour by the same arithmetic. The alpha channel itself is kept, not
// squared.
[[gnu::always_inline]] inline Bytes Over(Bytes dst, Lanes color) {
    const Words a = std::bit_cast<Words>(color.greenAlpha) >> 16;
    const Pair alpha = std::bit_cast<Pair>(a | (a << 16));
    const Pair rest = 255 - alpha, keepAlpha{0, 255, 0, 255, 0, 255, 0, 255};
    const Lanes beneath = Widen(dst);
    return Narrow({Mul255(color.redBlue, alpha) + Mul255(rest, beneath.redBlue),
                   Mul255(color.greenAlpha, alpha | keepAlpha) + Mul255(rest, beneath.greenAlpha)});
}

// Whether all four lanes hold `value`.
[[gnu::always_inline]] inline bool Same(Words lanes, std::uint32_t value) {
    const Words equal = lanes == value;
    return (equal[0] & equal[1] & equal[2] & equal[3]) != 0;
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

// The nearest texels along a run, four at a time, clamped to the texture's
// edges (in floats, where a coordinate far outside cannot overflow the cut to
// integers).
class Sampler {
public:
    Sampler(const TexelGrid& texture, Ramp s, Ramp t)
        : texels_(texture.texels),
          width_(texture.width),
          lastU_(Floats{} + float(texture.width - 1)),
          lastV_(Floats{} + float(texture.height - 1)),
          s_(s),
          t_(t) {}

    [[gnu::always_inline]] Bytes Next() {
        Floats u = s_.at + pixel_ * s_.step, v = t_.at + pixel_ * t_.step;
        pixel_ += 4;
        const Floats zero{};
        u = u > zero ? u : zero;
        u = u < lastU_ ? u : lastU_;
        v = v > zero ? v : zero;
        v = v < lastV_ ? v : lastV_;
        const Ints column = __builtin_convertvector(u, Ints), row = __builtin_convertvector(v, Ints);
        auto at = [&](int k) { return std::bit_cast<std::uint32_t>(texels_[row[k] * width_ + column[k]]); };
        return std::bit_cast<Bytes>(Words{at(0), at(1), at(2), at(3)});
    }

private:
    const Color32* texels_;
    int width_;
    Floats lastU_, lastV_;
    Ramp s_, t_;
    Floats pixel_{0, 1, 2, 3};  // along the run
};

}  // namespace

Color32 Modulate(Color32 texel, Color32 color) {
    auto widen = [](Color32 c) { return __builtin_convertvector(std::bit_cast<QuadBytes>(c), Quad); };
    return std::bit_cast<Color32>(__builtin_convertvector(Mul255(widen(texel), widen(color)), QuadBytes));
}

void BlendRun(Color32* dst, const Color32* colors, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        // Most of a cached sprite is wholly opaque or wholly clear, and in runs.
        const Bytes four = Load(colors + i);
        const Words alpha = std::bit_cast<Words>(four) >> 24;
        if (Same(alpha, 255u))
            Store(dst + i, four);
        else if (!Same(alpha, 0u))
            Store(dst + i, Over(Load(dst + i), Widen(four)));
    }
    if (i < count)
        StoreFew(dst + i, Over(LoadFew(dst + i, count - i), Widen(LoadFew(colors + i, count - i))), count - i);
}

void BlendColorRun(Color32* dst, int count, Color32 color) {
    const Lanes lanes = Repeat(color);
    ForEachFour(dst, count, [&](Bytes four) { return Over(four, lanes); });
}

void BlendTexturedRun(Color32* dst, int count, const TexelGrid& texture, Ramp s, Ramp t, Color32 color) {
    const Lanes tint = Repeat(color);
    Sampler texels(texture, s, t);
    ForEachFour(dst, count, [&](Bytes four) { return Over(four, Mul255(Widen(texels.Next()), tint)); });
}

void BlendShadedRun(Color32* dst, int count, const TexelGrid* texture, Ramp s, Ramp t, Ramp r, Ramp g, Ramp b, Ramp a) {
    Floats channels{r.at, g.at, b.at, a.at};
    const Floats step{r.step, g.step, b.step, a.step};
    const Floats zero{0, 0, 0, 0}, full = zero + 255.0f;
    auto next = [&] {
        const Floats c = channels > zero ? channels : zero;
        channels += step;
        return std::bit_cast<std::uint32_t>(
            __builtin_convertvector(__builtin_convertvector(c < full ? c : full, Ints), QuadBytes));
    };
    std::optional<Sampler> texels;
    if (texture) texels.emplace(*texture, s, t);
    ForEachFour(dst, count, [&](Bytes four) {
        Lanes colors = Widen(std::bit_cast<Bytes>(Words{next(), next(), next(), next()}));
        if (texels) colors = Mul255(Widen(texels->Next()), colors);
        return Over(four, colors);
    });
}

}  // namespace engine::raster
