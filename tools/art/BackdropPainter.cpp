/*
 * Paints square scenes, each by a function of its own that is looked up by name. PaintBackdrop
 * makes the canvas, runs the painter and copies the result into a texture. The painters work from
 * back to front: first a fill over the whole square, then the shapes on it, so moving a call
 * changes what hides what. Repeated details take their places from fixed formulas and not from a
 * random generator, which makes a scene come out the same each time.
 */
#include "tools/art/BackdropPainter.h"

#include <cmath>
#include <functional>
#include <map>

#include "tools/art/Canvas.h"

namespace art {

namespace {

constexpr float kH = kBackdropHalfSize;
constexpr float kTau = 6.2831853f;

Shape Everything() {
    // A shape is a signed distance and the box it lies in, with negative values inside. A constant
    // -1 makes every point inside, and the box spans the whole canvas.
    return {[](Vector2) { return -1.0f; }, {-kH, -kH, kH, kH}};
}

// Bottom colour to top colour.
void Gradient(Canvas& c, Color bottom, Color top) {
    // Height becomes a share from 0 at y = -kH to 1 at y = kH, so the middle of the picture is an
    // even mix.
    c.Fill(Everything(), [bottom, top](Vector2 p, float) { return Color::Lerp(bottom, top, (p.y + kH) / (2 * kH)); });
}

Shape Star(Vector2 centre, float outer, float inner, float turn = 0) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Starting a quarter turn round puts the first outer point straight up when turn is 0. Ten
        // steps of 36 degrees then alternate between outer and inner points, giving five tips.
        const float a = turn + kTau / 4 + static_cast<float>(i) * kTau / 10;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    return Polygon(points);
}

Shape Heart(Vector2 centre, float size) {
    // All parts scale with r: a size of 0.4 gives r = 0.2, lobes centred 0.18 to each side and a
    // tip 0.38 below the centre. Blend softens the seams where the lobes meet the point, which a
    // plain Union would leave sharp.
    const float r = size * 0.5f;
    Shape lobes = Union(Circle({centre.x - r * 0.9f, centre.y + r * 0.4f}, r),
                        Circle({centre.x + r * 0.9f, centre.y + r * 0.4f}, r));
    Shape point = Polygon({{centre.x - r * 1.85f, centre.y + r * 0.15f},
                           {centre.x + r * 1.85f, centre.y + r * 0.15f},
                           {centre.x, centre.y - r * 1.9f}});
    return Blend(lobes, point, r * 0.3f);
}

Shape Cloud(Vector2 centre, float size) {
    return Union(Union(Circle({centre.x - size * 0.6f, centre.y}, size * 0.45f), Circle(centre, size * 0.62f)),
                 Union(Circle({centre.x + size * 0.65f, centre.y - size * 0.05f}, size * 0.42f),
                       RoundRect({centre.x, centre.y - size * 0.25f}, size * 1.0f, size * 0.22f, size * 0.2f)));
}

// A small deterministic scatter: the same points every build.
Vector2 Scatter(int i) {
    // Keeping just the fraction of i times an irrational step spreads neighbouring numbers apart
    // instead of lining them up. For i = 1, x is 0.618 and y is 0.055, which lands at (0.22,
    // -0.85) times kH. Callers multiply i by different numbers (3, 5, 7 and so on) so that their
    // scenes do not share one pattern.
    const float x = std::fmod(static_cast<float>(i) * 1.618034f, 1.0f);
    const float y = std::fmod(static_cast<float>(i) * 0.754878f + 0.3f, 1.0f);
    return {(x * 2 - 1) * kH * 0.95f, (y * 2 - 1) * kH * 0.95f};
}

void SunnyBeach(Canvas& c) {
    Gradient(c, Hex(0xFFE8B0), Hex(0x7FD3F7));
    // The soft glow is larger than the sun and goes under it, so it shows as a halo.
    c.Soft(Circle({1.6f, 1.7f}, 1.0f), Hex(0xFFF3A0, 0.7f), 0.5f);
    c.Draw(Circle({1.6f, 1.7f}, 0.62f), Solid(Hex(0xFFD93B)), Hex(0xF2A81D), 0.06f);
    c.Fill(Cloud({-1.5f, 1.9f}, 0.7f), Hex(0xFFFFFF, 0.95f));
    // The outline starts at the left edge, follows the wave through 29 evenly spaced points to the
    // right edge, and closes through the two bottom corners. The sand drawn next covers the lower
    // part.
    std::vector<Vector2> sea{{-kH, -0.6f}};
    for (int i = 0; i <= 28; ++i) {
        const float x = -kH + static_cast<float>(i) * (2 * kH / 28);
        sea.push_back({x, -0.5f + 0.12f * std::sin(x * 3.1f)});
    }
    sea.push_back({kH, -kH});
    sea.push_back({-kH, -kH});
    c.Fill(Polygon(sea), Hex(0x3BB3E0));
    c.Fill(Polygon({{-kH, -1.7f}, {kH, -1.2f}, {kH, -kH}, {-kH, -kH}}), Hex(0xF6D79A));
    c.Draw(Circle({-1.7f, -2.1f}, 0.28f), Solid(Hex(0xFF7A9C)), Hex(0xC24A6A), 0.04f);
}

void StarryNight(Canvas& c) {
    Gradient(c, Hex(0x4B3F9E), Hex(0x15164A));
    for (int i = 1; i <= 26; ++i) {
        const Vector2 p = Scatter(i);
        // Sizes cycle through 0.08, 0.14 and 0.20. At 0.20 the halo has radius 0.44 and the star's
        // tips reach 0.32, so the halo always extends past the star.
        const float size = 0.08f + 0.06f * static_cast<float>(i % 3);
        c.Soft(Circle(p, size * 2.2f), Hex(0xFFF7C2, 0.35f), size * 1.5f);
        c.Fill(Star(p, size * 1.6f, size * 0.7f), Hex(0xFFF3A6));
    }
    // The second circle is shifted up and to the right, and what it leaves of the first is a
    // crescent.
    c.Fill(Subtract(Circle({-1.5f, 1.6f}, 0.75f), Circle({-1.15f, 1.85f}, 0.65f)), Hex(0xFFF0B3));
}

void CandyStripes(Canvas& c) {
    c.Fill(Everything(), [](Vector2 p, float) {
        // x + y is constant along a diagonal, which makes the stripes slant. Adding 100 keeps the
        // sum positive so that the pattern does not mirror at zero: a sum of -0.2 gives 99.8 and a
        // band of 0.8, the pale colour, where its absolute value alone would give 0.2, the pink.
        const float band = std::fmod(std::fabs(p.x + p.y + 100.0f), 1.0f);
        return band < 0.5f ? Hex(0xFFC4D9) : Hex(0xFFF1F6);
    });
    for (int i = 1; i <= 9; ++i) c.Fill(Circle(Scatter(i * 3), 0.16f), Hex(0xFFFFFF, 0.8f));
}

void RainbowSky(Canvas& c) {
    Gradient(c, Hex(0xD9F4FF), Hex(0x9FDCF7));
    const unsigned colours[] = {0xFF6B6B, 0xFFA94D, 0xFFE066, 0x8CE99A, 0x74C0FC, 0xB197FC};
    float r = 3.0f;
    for (unsigned colour : colours) {
        // The inner radius of a band is the outer radius of the next, so the six bands touch from
        // 3.0 down to 1.2. The clouds drawn afterwards sit over the feet of the arch, at x = -2
        // and x = 2.
        c.Fill(Subtract(Circle({0, -2.0f}, r), Circle({0, -2.0f}, r - 0.3f)), Hex(colour));
        r -= 0.3f;
    }
    c.Fill(Cloud({-2.0f, -1.9f}, 0.75f), Hex(0xFFFFFF));
    c.Fill(Cloud({2.0f, -1.9f}, 0.75f), Hex(0xFFFFFF));
}

void UnderTheSea(Canvas& c) {
    Gradient(c, Hex(0x0B6E9E), Hex(0x4FC3E8));
    for (int i = 1; i <= 14; ++i) {
        const Vector2 p = Scatter(i * 5);
        c.Draw(Circle(p, 0.07f + 0.04f * static_cast<float>(i % 3)), Solid(Hex(0xFFFFFF, 0.25f)), Hex(0xFFFFFF, 0.7f),
               0.03f);
    }
    auto fish = [&c](Vector2 at, float size, unsigned colour, bool left) {
        // The sign mirrors the fish: facing left, the tail moves to the right of the centre and
        // the eye to the left.
        const float s = left ? -1.0f : 1.0f;
        Shape body = Ellipse(at, size, size * 0.6f);
        Shape tail = Polygon({{at.x - s * size * 0.8f, at.y},
                              {at.x - s * size * 1.6f, at.y + size * 0.6f},
                              {at.x - s * size * 1.6f, at.y - size * 0.6f}});
        // Body and tail are joined before drawing so that the outline runs round both, with no
        // line where the tail starts inside the body.
        c.Draw(Union(body, tail), Shaded(Hex(colour), at, size * 2), Darker(Hex(colour), 0.35f), 0.04f);
        c.Fill(Circle({at.x + s * size * 0.45f, at.y + size * 0.12f}, size * 0.13f), Hex(0x1D1D3A));
    };
    fish({-1.4f, 1.3f}, 0.42f, 0xFFA94D, false);
    fish({1.5f, 0.2f}, 0.36f, 0xFF8FB1, true);
    fish({-0.8f, -0.9f}, 0.3f, 0xFFE066, false);
    for (float x = -2.4f; x <= 2.6f; x += 0.9f)
        c.Fill(Stroke({{x, -kH}, {x + 0.15f, -2.0f}, {x - 0.1f, -1.4f}, {x + 0.1f, -1.0f}}, 0.16f), Hex(0x5FCB7A));
    // The sea bed comes last and hides the roots of the weeds.
    c.Fill(RoundRect({0, -kH}, kH, 0.35f, 0.2f), Hex(0xF1D9A6));
}

void FlowerGarden(Canvas& c) {
    Gradient(c, Hex(0xC8F0C0), Hex(0xE9FBFF));
    c.Fill(Polygon({{-kH, -1.0f}, {-1.0f, -0.7f}, {1.2f, -0.9f}, {kH, -0.6f}, {kH, -kH}, {-kH, -kH}}), Hex(0x8FD67F));
    const unsigned petals[] = {0xFF8FB1, 0xFFD43B, 0xB197FC, 0xFF922B, 0x74C0FC};
    for (int i = 0; i < 11; ++i) {
        // The flowers stand 0.48 apart and step through three heights, -1.5, -2.05 and -2.6, so
        // that neighbours are not in a row. The stem is drawn before the petals, which cover its
        // top.
        const Vector2 at{-2.4f + static_cast<float>(i) * 0.48f, -1.5f - 0.55f * static_cast<float>(i % 3)};
        c.Fill(Capsule({at.x, at.y - 0.9f}, at, 0.05f), Hex(0x4CA64C));
        for (int k = 0; k < 5; ++k) {
            const float a = static_cast<float>(k) * kTau / 5;
            c.Fill(Circle({at.x + std::cos(a) * 0.17f, at.y + std::sin(a) * 0.17f}, 0.13f), Hex(petals[i % 5]));
        }
        c.Fill(Circle(at, 0.1f), Hex(0xFFF3BF));
    }
    c.Fill(Cloud({1.3f, 1.8f}, 0.6f), Hex(0xFFFFFF));
}

void PolkaParty(Canvas& c) {
    c.Fill(Everything(), Hex(0xFFE3A3));
    const unsigned dots[] = {0xFF6B9A, 0x4DABF7, 0x69DB7C, 0xB197FC};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // Odd rows are shifted by 0.36, half the spacing of 0.72, so their dots fall between
            // those of the rows above and below.
            const Vector2 at{-kH + 0.35f + static_cast<float>(col) * 0.72f + (row % 2) * 0.36f,
                             -kH + 0.35f + static_cast<float>(row) * 0.72f};
            c.Fill(Circle(at, 0.17f), Hex(dots[(row + col) % 4]));
        }
    for (int i = 0; i < 7; ++i) {
        const float x = -kH + 0.4f + static_cast<float>(i) * 0.8f;
        // Flags hang from the top edge, each 0.6 wide and 0.8 from the next, which leaves gaps of
        // 0.2. The string is drawn after them, over their upper edges.
        c.Fill(Polygon({{x - 0.3f, kH}, {x + 0.3f, kH}, {x, kH - 0.55f}}), Hex(dots[i % 4]));
    }
    c.Fill(Stroke({{-kH, kH - 0.05f}, {kH, kH - 0.05f}}, 0.06f), Hex(0x8A5A2B));
}

void SnowyMountains(Canvas& c) {
    Gradient(c, Hex(0xE7F5FF), Hex(0x8EC5FC));
    c.Fill(Polygon({{-kH, -1.2f}, {-1.2f, 1.2f}, {0.2f, -0.6f}, {1.4f, 0.9f}, {kH, -0.8f}, {kH, -kH}, {-kH, -kH}}),
           Hex(0x748FFC));
    // The snow caps repeat the peaks of the mountain outline, (-1.2, 1.2) here and (1.4, 0.9)
    // below, so moving a peak means moving its cap as well.
    c.Fill(Polygon({{-1.7f, 0.55f}, {-1.2f, 1.2f}, {-0.75f, 0.6f}, {-1.0f, 0.7f}, {-1.2f, 0.5f}, {-1.45f, 0.7f}}),
           Hex(0xFFFFFF));
    c.Fill(Polygon({{1.0f, 0.4f}, {1.4f, 0.9f}, {1.8f, 0.4f}, {1.55f, 0.5f}, {1.4f, 0.35f}, {1.2f, 0.5f}}),
           Hex(0xFFFFFF));
    c.Fill(Polygon({{-kH, -1.8f}, {0, -1.4f}, {kH, -1.9f}, {kH, -kH}, {-kH, -kH}}), Hex(0xFFFFFF));
    for (int i = 1; i <= 30; ++i) c.Fill(Circle(Scatter(i * 7), 0.05f + 0.02f * (i % 3)), Hex(0xFFFFFF, 0.9f));
}

void SpacePlanets(Canvas& c) {
    Gradient(c, Hex(0x2B1B5A), Hex(0x0D0A2B));
    for (int i = 1; i <= 30; ++i) c.Fill(Circle(Scatter(i * 11), 0.03f + 0.02f * (i % 2)), Hex(0xFFFFFF, 0.85f));
    const Vector2 big{-1.3f, 1.1f};
    c.Draw(Circle(big, 0.8f), Shaded(Hex(0xFF9F43), big, 1.6f), Hex(0xB8621B), 0.05f);
    // A flat ellipse with a smaller one cut out of it makes the ring. It is painted over the
    // planet, which stays visible through the gap.
    c.Fill(Subtract(Ellipse(big, 1.35f, 0.32f), Ellipse(big, 1.05f, 0.2f)), Hex(0xFFE066, 0.9f));
    const Vector2 small{1.6f, -1.2f};
    c.Draw(Circle(small, 0.5f), Shaded(Hex(0x63E6BE), small, 1.0f), Hex(0x2B8A6E), 0.05f);
    c.Fill(Star({1.4f, 1.8f}, 0.25f, 0.1f), Hex(0xFFF3A6));
}

void Hearts(Canvas& c) {
    Gradient(c, Hex(0xFFD6E7), Hex(0xFFF0F6));
    for (int i = 1; i <= 12; ++i) {
        const Vector2 p = Scatter(i * 13);
        // Colour and size both follow i % 3, so they go together: a remainder of 0 is 0xFF6B9A at
        // size 0.28, and a remainder of 2 is 0xE64980 at 0.48.
        const unsigned colour = i % 3 == 0 ? 0xFF6B9A : (i % 3 == 1 ? 0xFF99BB : 0xE64980);
        c.Fill(Heart(p, 0.28f + 0.1f * static_cast<float>(i % 3)), Hex(colour, 0.9f));
    }
}

const std::map<std::string, std::function<void(Canvas&)>>& Painters() {
    // Built on the first call and kept for the rest of the run, so the reference returned stays
    // valid.
    static const std::map<std::string, std::function<void(Canvas&)>> painters{
        {"sunny_beach", SunnyBeach}, {"starry_night", StarryNight},       {"candy_stripes", CandyStripes},
        {"rainbow_sky", RainbowSky}, {"under_the_sea", UnderTheSea},      {"flower_garden", FlowerGarden},
        {"polka_party", PolkaParty}, {"snowy_mountains", SnowyMountains}, {"space_planets", SpacePlanets},
        {"hearts", Hearts}};
    return painters;
}

}  // namespace

std::vector<std::string> BackdropNames() {
    // The order is chosen by hand and differs from the map's, which is alphabetical. A new scene
    // must be added to both under the same spelling, since a name without a painter yields an
    // empty texture.
    return {"sunny_beach",   "rainbow_sky",  "candy_stripes",   "flower_garden", "polka_party",
            "under_the_sea", "starry_night", "snowy_mountains", "space_planets", "hearts"};
}

engine::Texture PaintBackdrop(const std::string& name) {
    const auto painter = Painters().find(name);
    // An unknown name is not an error here: the caller gets a default-made texture and has to
    // check for it.
    if (painter == Painters().end()) return {};
    Canvas canvas({-kH, -kH, kH, kH}, kBackdropPixelsPerUnit);
    painter->second(canvas);
    engine::Texture texture(name, canvas.Width(), canvas.Height());
    canvas.CopyInto(texture, 0, 0);
    return texture;
}

}  // namespace art
