/*
 * Paints the whole backdrop on one canvas in scene units, with y pointing up. Later shapes cover
 * earlier ones, so the order of calls is the depth order: wall and floor first, then the mirror
 * and the furniture. Wall and floor share kFloorTop as their common edge. Every position and
 * colour is fixed or computed from an index, so each run paints the same picture.
 */
#include "tools/art/SalonPainter.h"

#include <cmath>

#include "tools/art/Canvas.h"

namespace art {

namespace {

constexpr float kFloorTop = -3.2f;

void PaintWall(Canvas& c) {
    const Box wall{-kSalonHalfWidth, kFloorTop, kSalonHalfWidth, kSalonHalfHeight};
    // The distance is negative everywhere, so only the box limits the fill.
    Shape all{[](Vector2) { return -1.0f; }, wall};
    // Soft vertical stripes in two pinks.
    c.Fill(all, [](Vector2 p, float) {
        // The shift keeps the value positive across the wall; without it, fabs would mirror the
        // stripes about x = 0.
        float stripe = std::fmod(std::fabs(p.x + 100.0f), 1.2f) < 0.6f ? 1.0f : 0.0f;
        return Color::Lerp(Hex(0xFDE2E4), Hex(0xFAD0D6), stripe * 0.6f);
    });
    // Mint panel along the bottom of the wall with a white rail.
    c.Fill(RoundRect({0, kFloorTop + 0.9f}, kSalonHalfWidth + 1, 0.9f, 0), Hex(0xBDE8DA));
    // The rail spans -1.43 to -1.27 and so overlaps the panel's top edge at -1.4.
    c.Fill(RoundRect({0, kFloorTop + 1.85f}, kSalonHalfWidth + 1, 0.08f, 0.04f), Hex(0xFFFFFF));
    for (float x = -11.5f; x <= 11.5f; x += 1.5f)
        c.Fill(RoundRect({x, kFloorTop + 0.9f}, 0.55f, 0.65f, 0.12f), Hex(0xA9DECB));
}

void PaintFloor(Canvas& c) {
    Box floor{-kSalonHalfWidth, -kSalonHalfHeight, kSalonHalfWidth, kFloorTop};
    Shape all{[](Vector2) { return -1.0f; }, floor};
    c.Fill(all, [](Vector2 p, float) {
        // Rounding down, not towards zero, keeps the tiles beside x = 0 separate. At y = -4, x =
        // -0.5 gives -1 - 5 = -6, a dark tile, and x = 0.5 gives -5, a light one.
        int i = static_cast<int>(std::floor(p.x / 0.9f)) + static_cast<int>(std::floor(p.y / 0.9f));
        return (i & 1) ? Hex(0xF4EEE6) : Hex(0xC9B8A8);
    });
    // Drawn after wall and floor to cover their seam.
    c.Fill(RoundRect({0, kFloorTop}, kSalonHalfWidth + 1, 0.06f, 0), Hex(0x9E8A78));
}

void PaintMirror(Canvas& c) {
    Vector2 centre{0, 1.4f};
    Shape frame = RoundRect(centre, 3.3f, 3.4f, 1.6f);
    c.Draw(frame, Shaded(Hex(0xF2C14E), centre, 4.0f, 0.1f), Hex(0x8A6A1F), 0.05f);
    Shape glass = RoundRect(centre, 2.9f, 3.0f, 1.35f);
    c.Fill(glass, [centre](Vector2 p, float) {
        // Runs from 0 at the glass's bottom to 1 at its top, the paler end.
        float t = (p.y - centre.y + 3.0f) / 6.0f;
        return Color::Lerp(Hex(0xBFE3F2), Hex(0xE8F6FB), t);
    });
    // Two diagonal shines.
    c.Fill(Intersect(glass, Capsule({-2.0f, 0.2f}, {-0.4f, 3.4f}, 0.28f)), Hex(0xFFFFFF, 0.55f));
    c.Fill(Intersect(glass, Capsule({-1.1f, -0.4f}, {0.2f, 2.2f}, 0.12f)), Hex(0xFFFFFF, 0.45f));
    // Bulbs around the frame, like a dressing-room mirror.
    for (int i = 0; i < 14; ++i) {
        // Stopping before a full turn avoids a second bulb on top of the first, which sits at the
        // right.
        float a = static_cast<float>(i) / 14.0f * 6.2831853f;
        Vector2 p{centre.x + std::cos(a) * 3.3f, centre.y + std::sin(a) * 3.4f};
        c.Soft(Circle(p, 0.42f), Hex(0xFFF6C8, 0.6f), 0.3f);
        c.Draw(Circle(p, 0.17f), Solid(Hex(0xFFFBE6)), Hex(0xC9A227), 0.03f);
    }
}

// Base is the middle of the foot. Heights scale with h while widths stay fixed, so a taller bottle
// is also slimmer. The body ends at 0.8h and the neck starts at 0.78h, leaving no gap.
void PaintBottle(Canvas& c, Vector2 base, float h, Color body, Color cap) {
    Shape bottle = Union(RoundRect({base.x, base.y + h * 0.4f}, 0.22f, h * 0.4f, 0.1f),
                         RoundRect({base.x, base.y + h * 0.88f}, 0.09f, h * 0.1f, 0.03f));
    c.Draw(bottle, Shaded(body, {base.x, base.y + h * 0.4f}, h), Darker(body, 0.5f), 0.035f);
    c.Draw(RoundRect({base.x, base.y + h * 1.0f}, 0.12f, 0.07f, 0.03f), Solid(cap), Darker(cap, 0.5f), 0.03f);
    c.Fill(RoundRect({base.x, base.y + h * 0.38f}, 0.15f, h * 0.12f, 0.04f), Hex(0xFFFFFF, 0.8f));
}

void PaintShelf(Canvas& c, float x, float y, int seed) {
    c.Draw(RoundRect({x, y}, 1.9f, 0.09f, 0.04f), Solid(Hex(0xFFFFFF)), Hex(0xB7A8B8), 0.03f);
    const unsigned colours[] = {0x7FC8F8, 0xFF8FAB, 0xFFD166, 0x9BE564, 0xC3A6FF, 0xFF9F68};
    for (int i = 0; i < 5; ++i) {
        // Heights cycle through 0.55, 0.8 and 1.05; seed 0 gives 0.55, 0.8, 1.05, 0.55, 0.8.
        float h = 0.55f + 0.25f * static_cast<float>((i * 7 + seed) % 3);
        // Bottles stand on the board's top, 0.09 above its centre. The cap is three places further
        // round the six colours, so it never matches its body. A negative seed could index before
        // the table.
        PaintBottle(c, {x - 1.5f + 0.75f * static_cast<float>(i), y + 0.09f}, h, Hex(colours[(i + seed) % 6]),
                    Hex(colours[(i + seed + 3) % 6]));
    }
}

void PaintPlant(Canvas& c, Vector2 base) {
    for (int i = 0; i < 7; ++i) {
        // Angles are measured from upright, hence sine for x: leaf 3 has angle 0 and points
        // straight up.
        float a = -0.9f + 0.3f * static_cast<float>(i);
        Vector2 tip{base.x + std::sin(a) * 1.3f, base.y + 0.6f + std::cos(a) * 1.5f};
        Shape leaf = Capsule({base.x, base.y + 0.5f}, tip, 0.16f);
        c.Draw(leaf, Shaded(Hex(i % 2 ? 0x5DBB63 : 0x78C850), tip, 1.2f), Hex(0x2F6B3A), 0.03f);
    }
    // Drawn after the leaves to hide their lower ends, which start 0.2 below the rim.
    Shape pot = Polygon({{base.x - 0.55f, base.y + 0.7f},
                         {base.x + 0.55f, base.y + 0.7f},
                         {base.x + 0.4f, base.y - 0.3f},
                         {base.x - 0.4f, base.y - 0.3f}});
    c.Draw(pot, Shaded(Hex(0xE07A5F), base, 1.0f), Hex(0x8C3B26), 0.04f);
}

void PaintClock(Canvas& c, Vector2 at) {
    c.Draw(Circle(at, 0.75f), Shaded(Hex(0xFFFFFF), at, 1.0f, 0.1f), Hex(0x6C5B7B), 0.08f);
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) / 12.0f * 6.2831853f;
        c.Fill(Circle({at.x + std::cos(a) * 0.58f, at.y + std::sin(a) * 0.58f}, 0.035f), Hex(0x6C5B7B));
    }
    c.Fill(Capsule(at, {at.x, at.y + 0.45f}, 0.045f), Hex(0x355070));
    c.Fill(Capsule(at, {at.x + 0.32f, at.y - 0.1f}, 0.045f), Hex(0x355070));
    // Last, to cover the joint of the hands.
    c.Fill(Circle(at, 0.07f), Hex(0xE56B6F));
}

}  // namespace

engine::Texture PaintSalonBackdrop() {
    Canvas c({-kSalonHalfWidth, -kSalonHalfHeight, kSalonHalfWidth, kSalonHalfHeight}, kSalonPixelsPerUnit);
    PaintWall(c);
    PaintFloor(c);
    PaintMirror(c);
    PaintShelf(c, -7.5f, 1.2f, 0);
    // The tallest bottle here tops out near 0.61, below the upper board's underside at 1.11.
    PaintShelf(c, -7.5f, -0.6f, 2);
    PaintShelf(c, 7.5f, 1.2f, 4);
    PaintClock(c, {7.5f, 3.6f});
    // The pot reaches 0.3 below this point, to -3.3, just over the floor's edge.
    PaintPlant(c, {-10.6f, -3.0f});
    PaintPlant(c, {10.6f, -3.0f});
    engine::Texture out("salonBackdrop", c.Width(), c.Height());
    c.CopyInto(out, 0, 0);
    return out;
}

}  // namespace art
