// The tool bar's icons, one per salon tool, and the clothing and accessory menu icons.
#include <cmath>
#include <functional>

#include "engine/Mathf.h"
#include "tools/art/UiIcon.h"

namespace art::ui {

namespace {

namespace Mathf = engine::Mathf;

const Color kMetal = Hex(0xc9d3df), kDarkMetal = Hex(0x8c98a8);

// Points on a circle arc, angles in degrees.
std::vector<Vector2> Arc(Vector2 centre, float r, float fromDeg, float toDeg, int steps = 16) {
    // Both ends are included, so `steps` gives one more point than its value: 200 to 340 degrees
    // in 8 steps is nine points, 17.5 degrees apart. `steps` must be at least 1, since 0 would
    // divide zero by zero.
    std::vector<Vector2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = Mathf::LerpUnclamped(fromDeg, toDeg, float(i) / float(steps)) * Mathf::Deg2Rad;
        pts.push_back(centre + Vector2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}

// ---- Cutting tools ----

void Scissors(Canvas& c) {
    // Blades, handles and screw all hang on this one point, so moving it keeps the scissors
    // together. Each blade reaches down to y -0.1, past the pivot, so the two cross there.
    Vector2 pivot{0, 0.05f};
    for (float side : {-1.0f, 1.0f}) {
        // The far blade first, so the near blade crosses over it.
        Shape blade = Rotated(Ellipse({0, 0.45f}, 0.13f, 0.55f), side * 24, pivot);
        Body(c, blade, kMetal);
    }
    for (float side : {-1.0f, 1.0f}) {
        // The handle's bar ends about 0.21 from the ring's centre, inside the band from 0.19 to
        // 0.3, so bar and ring join without poking into the finger hole.
        Vector2 ring{side * 0.42f, -0.55f};
        Body(c, Union(Capsule(pivot, ring + Vector2{-side * 0.05f, 0.2f}, 0.09f), Ring(ring, 0.3f, 0.11f)), kRed);
    }
    // The screw comes last because it covers the place where blades and handles meet.
    Body(c, Circle(pivot, 0.08f), kDarkMetal);
    Shine(c, {-0.22f, 0.55f}, 0.05f, 0.22f, 0.8f);
}

void Razor(Canvas& c) {
    // Every part of the razor is laid out upright and turned by -30 degrees about the origin.
    // Before the turn the handle's top and the head's lower edge both lie at y 0.32; a new part
    // needs the same angle to stay attached.
    Body(c, Rotated(RoundRect({0, -0.3f}, 0.14f, 0.62f, 0.14f), -30), kBlue);
    Shape head = Rotated(RoundRect({0, 0.52f}, 0.56f, 0.2f, 0.08f), -30);
    Body(c, head, kMetal);
    c.Fill(Rotated(RoundRect({0, 0.64f}, 0.5f, 0.035f, 0.02f), -30), kDarkMetal);
    for (float y : {-0.35f, -0.6f}) c.Fill(Rotated(RoundRect({0, y}, 0.1f, 0.03f, 0.02f), -30), Darker(kBlue, 0.25f));
    // The shine is placed directly in the finished picture, not turned with the razor, so it has
    // to be moved by hand if the angle changes.
    Shine(c, Vector2{-0.22f, 0.5f}, 0.2f, 0.06f, 0.7f);
}

void Clipper(Canvas& c) {
    // The casing and its wider top are joined before turning, so they share one outline.
    Shape body =
        Rotated(Union(RoundRect({0, -0.15f}, 0.36f, 0.72f, 0.3f), RoundRect({0, 0.48f}, 0.42f, 0.16f, 0.06f)), -20);
    Body(c, body, kPurple);
    Body(c, Rotated(RoundRect({0, 0.72f}, 0.44f, 0.1f, 0.04f), -20), kMetal);
    // Nine teeth, 0.09 apart, span -0.36 to 0.36 and stay within the blade's half width of 0.44.
    // Each is 0.05 wide, leaving gaps of 0.04, and rises 0.06 above the blade's top.
    for (int i = -4; i <= 4; ++i)
        c.Fill(Rotated(RoundRect({float(i) * 0.09f, 0.82f}, 0.025f, 0.06f, 0.02f), -20), kDarkMetal);
    Body(c, Rotated(RoundRect({0, 0.05f}, 0.1f, 0.18f, 0.08f), -20), kYellow);
    Shine(c, {-0.3f, 0.1f}, 0.07f, 0.35f, 0.5f);
}

// ---- Comb, brush, towel ----

void Comb(Canvas& c) {
    // Eleven teeth, 0.144 apart, run evenly from -0.72 to 0.72. Their tops reach y 0.24, inside
    // the spine that begins at 0.12, so the union is one piece with one outline, and a single turn
    // at the end tilts it all.
    Shape comb = RoundRect({0, 0.28f}, 0.82f, 0.16f, 0.1f);
    for (int i = 0; i < 11; ++i)
        comb = Union(comb, RoundRect({-0.72f + float(i) * 0.144f, -0.1f}, 0.04f, 0.34f, 0.04f));
    Body(c, Rotated(comb, 20), kRed);
    Shine(c, {-0.3f, 0.22f}, 0.35f, 0.05f, 0.6f);
}

void Brush(Canvas& c) {
    Body(c, Rotated(RoundRect({0, -0.55f}, 0.14f, 0.42f, 0.14f), -25), kPurple);
    Shape head = Rotated(Ellipse({0, 0.28f}, 0.48f, 0.56f), -25);
    Body(c, head, kSky);
    for (int row = -2; row <= 2; ++row)
        for (int col = -2; col <= 2; ++col) {
            Vector2 p{float(col) * 0.16f, 0.28f + float(row) * 0.18f};
            // Skips bristles outside an ellipse a little smaller than the head. A corner of the 5
            // by 5 grid gives 0.64 + 0.648 = 1.288 and is dropped, while its neighbours give about
            // 0.8 and stay, so 21 dots are painted. The test runs before the turn, in the upright
            // layout.
            if (p.x * p.x / 0.16f + (p.y - 0.28f) * (p.y - 0.28f) / 0.2f > 1) continue;
            c.Fill(Rotated(Circle(p, 0.045f), -25), Hex(0xffffff));
        }
    Shine(c, {-0.35f, 0.5f}, 0.14f, 0.1f, 0.5f);
}

void Towel(Canvas& c) {
    const Color towel = kTeal;
    // The lower fold is painted first and reaches y 0.08; the upper one starts at -0.06 and
    // overlaps it, so it appears to lie on top.
    Body(c, RoundRect({0, -0.28f}, 0.82f, 0.36f, 0.16f), Darker(towel, 0.1f));
    Body(c, RoundRect({0, 0.28f}, 0.78f, 0.34f, 0.16f), towel);
    // One pass for each fold: a broad white band at `y` and a thin one 0.12 above it.
    for (float y : {-0.36f, 0.2f}) {
        c.Fill(RoundRect({0, y}, 0.78f, 0.05f, 0.02f), Hex(0xffffff));
        c.Fill(RoundRect({0, y + 0.12f}, 0.78f, 0.025f, 0.01f), Hex(0xffffff));
    }
    Shine(c, {-0.35f, 0.48f}, 0.3f, 0.07f, 0.6f);
}

// ---- Dryer, grower, colour ----

void HairDryer(Canvas& c) {
    // The handle turns about a point near its own top rather than the origin, so the top stays
    // behind the round body while the lower end swings to the right.
    Body(c, Rotated(RoundRect({-0.2f, -0.5f}, 0.14f, 0.38f, 0.12f), 12, {-0.2f, -0.2f}), Darker(kPink, 0.1f));
    Body(c, RoundRect({0.52f, 0.22f}, 0.3f, 0.2f, 0.08f), kPink);
    Body(c, Circle({-0.25f, 0.22f}, 0.46f), kPink);
    Body(c, Circle({-0.25f, 0.22f}, 0.2f), Hex(0xffd6ec));
    c.Fill(Circle({-0.25f, 0.22f}, 0.08f), Darker(kPink, 0.3f));
    Body(c, RoundRect({-0.17f, -0.35f}, 0.05f, 0.09f, 0.04f), kYellow);
    // The air lines end at x 0.96 + 0.03 = 0.99, just inside the limit of 1 for the art.
    for (float y : {0.42f, 0.22f, 0.02f}) c.Fill(Capsule({0.9f, y}, {0.96f, y}, 0.03f), Hex(0x86c8ff));
    Shine(c, {-0.45f, 0.48f}, 0.18f, 0.08f, 0.6f);
}

// A round potion flask with a coloured liquid.
void Flask(Canvas& c, Color liquid) {
    // Bulb and neck form one shape so that the outline does not cut across the flask where they
    // meet.
    Shape glass = Union(Circle({0, -0.3f}, 0.56f), RoundRect({0, 0.38f}, 0.2f, 0.3f, 0.05f));
    c.Draw(glass, Solid(Hex(0xe8f6ff)), OutlineOf(Hex(0x9ab6cc)), kLine);
    // Shrinking the glass by 0.07 leaves a pale rim around the liquid. The rectangle has square
    // corners and ends at y -0.48 + 0.42 = -0.06, which gives the liquid its flat surface.
    c.Fill(Intersect(Grow(glass, -0.07f), RoundRect({0, -0.48f}, 0.7f, 0.42f, 0)), Shaded(liquid, {0, -0.5f}, 0.5f));
    Body(c, RoundRect({0, 0.74f}, 0.25f, 0.12f, 0.05f), kWood);
    Shine(c, {-0.25f, -0.05f}, 0.1f, 0.2f, 0.8f);
}

// Each entry is a centre followed by the sparkle's size.
void SparkleSet(Canvas& c, const std::vector<std::pair<Vector2, float>>& at) {
    for (auto [p, s] : at) Body(c, Sparkle(p, s), kYellow);
}

void HairGrower(Canvas& c) {
    // The flask must come first: the curl starts at y 0.86, exactly the top of the cork (0.74 +
    // 0.12), and has to move with it.
    Flask(c, kGreen);
    // A sprouting curl of hair rising from the flask.
    Body(c, Stroke(Bezier({0.1f, 0.86f}, {0.4f, 1.0f}, {0.7f, 0.75f}, {0.55f, 0.5f}), 0.1f), Hex(0xb86b2c));
    SparkleSet(c, {{{-0.6f, 0.55f}, 0.2f}, {{0.68f, 0.1f}, 0.16f}});
}

void BeardGrower(Canvas& c) {
    Flask(c, kOrange);
    // A moustache on the flask's label.
    Shape half = Stroke(Bezier({0, -0.32f}, {0.15f, -0.2f}, {0.35f, -0.42f}, {0.42f, -0.2f}), 0.13f);
    // The second half repeats the first with x negated. Both start at (0, -0.32), so they join in
    // the middle; a change to one curve has to be mirrored in the other.
    Shape stache = Union(half, Stroke(Bezier({0, -0.32f}, {-0.15f, -0.2f}, {-0.35f, -0.42f}, {-0.42f, -0.2f}), 0.13f));
    Body(c, stache, Hex(0x6b3d1f));
    SparkleSet(c, {{{-0.6f, 0.55f}, 0.2f}, {{0.68f, 0.1f}, 0.16f}});
}

// A tinting brush; `tip` paints the bristles' end.
void TintBrush(Canvas& c, const std::function<Color(Vector2)>& tip) {
    Body(c, Rotated(RoundRect({0, -0.45f}, 0.12f, 0.5f, 0.12f), -35), kWood);
    Body(c, Rotated(RoundRect({0, 0.12f}, 0.17f, 0.12f, 0.03f), -35), kMetal);
    Shape bristles = Rotated(Polygon({{-0.2f, 0.24f}, {0.2f, 0.24f}, {0.16f, 0.6f}, {0, 0.85f}, {-0.16f, 0.6f}}), -35);
    // Rotated turns the shape but not the colouring, so `tip` receives canvas positions and its
    // pattern does not tilt with the brush.
    c.Draw(
        bristles, [&](Vector2 p, float) { return tip(p); }, kInk, kLine);
}

void ColorBrush(Canvas& c) {
    const Color rainbow[] = {kRed, kOrange, kYellow, kGreen, kSky, kPurple};
    TintBrush(c, [&](Vector2 p) {
        // Clamping before the cast keeps the index within the six colours, whatever the point. At
        // (0.1, 0.2) the sum is 0.34, times 7 is 2.38, so the band is 2, yellow; a point further
        // up or right moves towards purple.
        int band = int(Mathf::Clamp((p.x + p.y * 0.7f + 0.1f) * 7.0f, 0.0f, 5.0f));
        return rainbow[band];
    });
    Body(c, Circle({-0.55f, 0.55f}, 0.18f), kPink);
    Body(c, Circle({-0.7f, 0.1f}, 0.12f), kSky);
}

void HighlightBrush(Canvas& c) {
    // Adding 30 keeps the argument of fmod positive across the icon, where x * 6 can fall to about
    // -6. The stripes are vertical and repeat every sixth of a unit, half yellow and half pale.
    TintBrush(c, [](Vector2 p) { return std::fmod(p.x * 6 + 30.0f, 1.0f) < 0.5f ? kYellow : Hex(0xfff4c2); });
    SparkleSet(c, {{{-0.55f, 0.55f}, 0.24f}, {{-0.7f, 0.0f}, 0.15f}, {{0.1f, 0.8f}, 0.13f}});
}

// ---- Shapers ----

void Handle(Canvas& c, float degrees) {
    Body(c, Rotated(RoundRect({0, -0.55f}, 0.15f, 0.38f, 0.14f), degrees), kPurple);
}

void CurlingIron(Canvas& c) {
    // The handle's angle must match the -30 degrees used for the rod and the hair, or the iron
    // would look bent.
    Handle(c, -30);
    Body(c, Rotated(RoundRect({0, 0.3f}, 0.15f, 0.55f, 0.15f), -30), kMetal);
    // A ribbon of hair spiralling round the rod.
    for (int i = 0; i < 3; ++i) {
        // The bands start at heights 0, 0.28 and 0.56. Each runs from x -0.24 to 0.24, past the
        // rod's half width of 0.15, so the hair seems to wrap round it.
        float y = 0.0f + float(i) * 0.28f;
        Body(
            c,
            Rotated(Stroke(Bezier({-0.24f, y}, {-0.1f, y + 0.14f}, {0.12f, y + 0.14f}, {0.24f, y + 0.06f}), 0.1f), -30),
            Hex(0xffa64d));
    }
    Shine(c, {0.05f, 0.62f}, 0.04f, 0.15f, 0.7f);
}

void WavingIron(Canvas& c) {
    Handle(c, -30);
    std::vector<Vector2> wave;
    for (int i = 0; i <= 40; ++i) {
        // The wave covers y from -0.1 to 0.85. With sin(15y) one wave is about 0.42 long, so a
        // little over two fit, with enough points in each to look smooth.
        float y = -0.1f + float(i) / 40 * 0.95f;
        wave.push_back({std::sin(y * 15) * 0.1f, y});
    }
    Body(c, Rotated(Stroke(wave, 0.24f), -30), kMetal);
    // Stroking the same points again with a thinner line keeps the pink stripe in the middle of
    // the metal all along the wave.
    Body(c, Rotated(Stroke(wave, 0.08f), -30), Hex(0xff7aa8));
}

void StraighteningIron(Canvas& c) {
    // Both arms turn about this low point, by 14 and -14 degrees, and so open upwards like a V.
    // The metal plates use the same angle and hinge as their arms; otherwise they would drift off
    // them.
    Vector2 hinge{0.0f, -0.75f};
    Body(c, Rotated(RoundRect({-0.12f, -0.05f}, 0.13f, 0.72f, 0.12f), 14, hinge), kPurple);
    Body(c, Rotated(RoundRect({0.12f, -0.05f}, 0.13f, 0.72f, 0.12f), -14, hinge), kPurple);
    Body(c, Rotated(RoundRect({-0.12f, 0.35f}, 0.09f, 0.34f, 0.05f), 14, hinge), kMetal);
    Body(c, Rotated(RoundRect({0.12f, 0.35f}, 0.09f, 0.34f, 0.05f), -14, hinge), kMetal);
    Body(c, Circle(hinge, 0.12f), kYellow);
}

// A braid: overlapping leaves down a line, alternating sides.
void Braid(Canvas& c, Color hair, Color tie) {
    for (int i = 0; i < 5; ++i) {
        // Leaf centres step down from 0.7 to -0.5. At 0.3 apart and 0.3 in half height, each leaf
        // overlaps the one before it, and `side` flips so that they lean alternately.
        float y = 0.7f - float(i) * 0.3f, side = i % 2 == 0 ? -1.0f : 1.0f;
        // Each leaf turns about its own centre, so the tilt does not shift it along the braid.
        Body(c, Rotated(Ellipse({side * 0.08f, y}, 0.18f, 0.3f), side * -35, {side * 0.08f, y}), hair);
    }
    Body(c, RoundRect({0, -0.66f}, 0.16f, 0.07f, 0.05f), tie);
    // The loose end starts at y -0.73, the lower edge of the tie, and has a notch at -0.88 between
    // its two tips.
    Body(c, Polygon({{-0.12f, -0.73f}, {0.12f, -0.73f}, {0.18f, -0.95f}, {0, -0.88f}, {-0.18f, -0.95f}}), hair);
}

void Braider1(Canvas& c) {
    Braid(c, Hex(0xf5c542), kPink);
    // One sparkle here and two in Braider2 tell the tools apart by more than the hair and tie
    // colours.
    Body(c, Sparkle({0.6f, 0.55f}, 0.2f), kWhite);
}

void Braider2(Canvas& c) {
    Braid(c, Hex(0xc2773a), kSky);
    for (float x : {-0.55f, 0.6f}) Body(c, Sparkle({x, 0.55f}, 0.18f), kWhite);
}

void RubberBand(Canvas& c) {
    // A puffy scrunchie: bumps around a ring.
    Shape band = Ring({0, 0}, 0.7f, 0.32f);
    // Neighbouring bumps are about 0.34 apart and 0.42 across, so they overlap and leave a
    // scalloped edge without gaps.
    for (int i = 0; i < 10; ++i) {
        float a = float(i) * 36 * Mathf::Deg2Rad;
        band = Union(band, Circle(Vector2{std::cos(a), std::sin(a)} * 0.55f, 0.21f));
    }
    // The hole is cut after the bumps are added, because they reach in to 0.55 - 0.21 = 0.34;
    // cutting at 0.36 makes the inner edge round again.
    Body(c, Subtract(band, Circle({0, 0}, 0.36f)), kPink);
    for (int i = 0; i < 10; ++i) {
        // The extra 18 degrees, half the spacing of the bumps, puts each crease in the dip between
        // two of them.
        float a = (float(i) * 36 + 18) * Mathf::Deg2Rad;
        c.Fill(Capsule(Vector2{std::cos(a), std::sin(a)} * 0.42f, Vector2{std::cos(a), std::sin(a)} * 0.68f, 0.018f),
               Darker(kPink, 0.25f));
    }
    Shine(c, {-0.35f, 0.45f}, 0.16f, 0.1f, 0.7f);
}

// ---- Washing and foam ----

void Bubble(Canvas& c, Vector2 p, float r) {
    c.Draw(Circle(p, r), Solid(Color{0.85f, 0.95f, 1.0f, 0.9f}), OutlineOf(kSky), kLine * 0.7f);
    // The shine's offset and size scale with `r`, so small and large bubbles look alike.
    Shine(c, p + Vector2{-r * 0.35f, r * 0.35f}, r * 0.3f, r * 0.2f, 0.9f);
}

void Shampoo(Canvas& c) {
    Body(c, RoundRect({0.05f, 0.56f}, 0.08f, 0.16f, 0.03f), kWhite);
    Body(c, RoundRect({-0.1f, 0.72f}, 0.24f, 0.07f, 0.04f), kWhite);
    // The bottle follows the pump because its top at y 0.48 has to hide the foot of the stem,
    // which begins at 0.4.
    Body(c, RoundRect({0.05f, -0.2f}, 0.46f, 0.68f, 0.22f), kSky);
    Body(c, RoundRect({0.05f, -0.25f}, 0.32f, 0.26f, 0.08f), kWhite);
    Body(c, Star({0.05f, -0.26f}, 0.18f, 0.08f), kPink);
    Shine(c, {-0.22f, 0.15f}, 0.07f, 0.3f, 0.6f);
    Bubble(c, {-0.62f, 0.5f}, 0.2f);
    Bubble(c, {-0.72f, 0.05f}, 0.12f);
    Bubble(c, {0.7f, 0.62f}, 0.14f);
}

void Shower(Canvas& c) {
    // The hose is painted first; it ends inside the outline of the shower head, which then covers
    // the end.
    Body(c, Stroke(Bezier({0.75f, -0.9f}, {0.8f, 0.2f}, {0.6f, 0.75f}, {0.15f, 0.55f}), 0.16f), kMetal);
    Shape head = Rotated(Union(Ellipse({0, 0.35f}, 0.45f, 0.18f), RoundRect({0, 0.5f}, 0.2f, 0.14f, 0.06f)), 25);
    Body(c, head, kSky);
    Color drop = Hex(0x5ab8ff);
    for (auto p : {Vector2{-0.55f, -0.05f}, Vector2{-0.3f, -0.2f}, Vector2{-0.05f, -0.1f}, Vector2{-0.6f, -0.55f},
                   Vector2{-0.32f, -0.65f}, Vector2{-0.08f, -0.55f}}) {
        // The taper's lower corners fall just inside the circle, so the two shapes join smoothly;
        // its tip leans 0.03 to the right.
        Shape d = Union(Circle(p, 0.08f),
                        Polygon({p + Vector2{-0.075f, 0.02f}, p + Vector2{0.075f, 0.02f}, p + Vector2{0.03f, 0.18f}}));
        Body(c, d, drop);
    }
    Shine(c, {-0.2f, 0.42f}, 0.2f, 0.06f, 0.7f);
}

void ShavingCream(Canvas& c) {
    Body(c, RoundRect({-0.1f, -0.28f}, 0.4f, 0.62f, 0.12f), kBlue);
    c.Fill(RoundRect({-0.1f, -0.3f}, 0.4f, 0.12f, 0), Hex(0xffffff));
    Body(c, RoundRect({-0.1f, 0.42f}, 0.3f, 0.1f, 0.05f), kMetal);
    Body(c, RoundRect({0.08f, 0.58f}, 0.2f, 0.07f, 0.04f), kRed);
    // A swirl of foam out of the nozzle.
    Shape foam = Union(Union(Circle({0.5f, 0.7f}, 0.2f), Circle({0.7f, 0.5f}, 0.17f)), Circle({0.38f, 0.86f}, 0.13f));
    Body(c, foam, kWhite);
    Shine(c, {-0.33f, -0.0f}, 0.06f, 0.25f, 0.6f);
}

void Gel(Canvas& c) {
    // A round jar of blue gel with a blob on the lid.
    Body(c, RoundRect({0, -0.3f}, 0.66f, 0.5f, 0.22f), Hex(0x7fd6ff));
    Body(c, RoundRect({0, 0.24f}, 0.72f, 0.15f, 0.08f), kPurple);
    Body(c, RoundRect({0, -0.32f}, 0.38f, 0.2f, 0.06f), kWhite);
    c.Fill(Union(Circle({-0.1f, -0.32f}, 0.08f), Circle({0.1f, -0.32f}, 0.08f)), Hex(0x7fd6ff));
    // The blob's lower edge at y 0.36 dips below the lid's top at 0.39, and the blob is painted
    // later, so it sits on the lid without a gap.
    Shape blob = Union(Ellipse({0.05f, 0.52f}, 0.34f, 0.16f), Circle({0.12f, 0.66f}, 0.15f));
    Body(c, blob, Hex(0x3ec1ff));
    Shine(c, {0.0f, 0.64f}, 0.12f, 0.05f, 0.9f);
    Shine(c, {-0.42f, -0.15f}, 0.07f, 0.2f, 0.6f);
}

// ---- Clothing and accessory menus ----

void Clothing(Canvas& c) {
    // The corners run from the left shoulder down, across and up the right side, each with a
    // mirrored partner at the opposite x. Move both of a pair to keep the shirt even; the last two
    // form the neckline.
    Shape shirt = Grow(Polygon({{-0.3f, 0.68f},
                                {-0.82f, 0.42f},
                                {-0.62f, 0.0f},
                                {-0.44f, 0.1f},
                                {-0.44f, -0.72f},
                                {0.44f, -0.72f},
                                {0.44f, 0.1f},
                                {0.62f, 0.0f},
                                {0.82f, 0.42f},
                                {0.3f, 0.68f},
                                {0.16f, 0.5f},
                                {-0.16f, 0.5f}}),
                       0.05f);
    Body(c, shirt, kYellow);
    Body(c, Star({0, -0.12f}, 0.26f, 0.12f), kRed);
    Shine(c, {-0.25f, 0.3f}, 0.18f, 0.1f);
}

void Bow(Canvas& c, Vector2 o, float s, Color colour) {
    // Each wing is a triangle with one corner at `o`, mirrored by `side`. Every offset and the
    // rounding scale with `s`: at 1.05 the wings reach 0.7875 + 0.105, about 0.89 from the centre.
    for (float side : {-1.0f, 1.0f})
        Body(c,
             Grow(Polygon({o, o + Vector2{side * 0.75f, 0.45f} * s, o + Vector2{side * 0.75f, -0.45f} * s}), 0.1f * s),
             colour);
    // The knot is painted last to hide the corners where the wings meet.
    Body(c, Circle(o, 0.2f * s), Darker(colour, 0.1f));
}

void Accessories(Canvas& c) {
    Bow(c, {0, 0.05f}, 1.05f, kPink);
    Shine(c, {-0.45f, 0.25f}, 0.15f, 0.08f);
}

void Hats(Canvas& c) {
    // The brim goes first so that the crown stands in front of its far edge.
    Body(c, Ellipse({0, -0.38f}, 0.9f, 0.22f), kPurple);
    Body(c, Union(RoundRect({0, 0.02f}, 0.5f, 0.44f, 0.16f), Ellipse({0, 0.42f}, 0.5f, 0.12f)), kPurple);
    c.Fill(RoundRect({0, -0.22f}, 0.5f, 0.1f, 0), kYellow);
    Body(c, Sparkle({0.32f, 0.2f}, 0.16f), kWhite);
    Shine(c, {-0.25f, 0.2f}, 0.1f, 0.2f);
}

void Glasses(Canvas& c) {
    for (float side : {-1.0f, 1.0f}) {
        // The lens radius of 0.32 is larger than the frame's opening of 0.28, so the frame painted
        // next covers the lens edge and no gap shows.
        c.Fill(Circle({side * 0.44f, 0}, 0.32f), Color{0.6f, 0.85f, 1.0f, 0.8f});
        Body(c, Ring({side * 0.44f, 0}, 0.38f, 0.1f), kRed);
        Shine(c, {side * 0.44f - 0.12f, 0.12f}, 0.1f, 0.06f, 0.9f);
    }
    // The bridge's ends lie at x of about -0.113 and 0.113, inside the frame bands, which run from
    // 0.06 to 0.16 on either side of the middle.
    Body(c, Stroke(Arc({0, -0.02f}, 0.12f, 20, 160), 0.08f), kRed);
}

void Necklaces(Canvas& c) {
    const Color beads[] = {kPink, kYellow, kSky, kGreen, kPurple};
    // Angles from 200 to 340 degrees follow the lower part of the circle, so the string hangs. The
    // nine beads are about 0.22 apart and 0.26 across, so each overlaps the next.
    std::vector<Vector2> line = Arc({0, 0.3f}, 0.72f, 200, 340, 8);
    int i = 0;
    // The remainder restarts the colours after the fifth bead; the 5 must match the length of
    // `beads`.
    for (Vector2 p : line) Body(c, Circle(p, 0.13f), beads[i++ % 5]);
    Body(c, Grow(Polygon({{0, -0.55f}, {0.2f, -0.78f}, {0, -0.98f}, {-0.2f, -0.78f}}), 0.02f), kRed);
    Shine(c, {-0.06f, -0.72f}, 0.05f, 0.05f, 0.9f);
}

void Earrings(Canvas& c) {
    for (float side : {-1.0f, 1.0f}) {
        Vector2 o{side * 0.4f, 0};
        Body(c, Ring(o + Vector2{0, 0.55f}, 0.14f, 0.05f), kGold);
        Body(c, Capsule(o + Vector2{0, 0.42f}, o + Vector2{0, 0.18f}, 0.04f), kGold);
        // The taper rises to y 0.18, where the hook's line ends, so the drop hangs from it.
        Shape drop = Union(Circle(o + Vector2{0, -0.2f}, 0.26f),
                           Polygon({o + Vector2{-0.22f, -0.08f}, o + Vector2{0.22f, -0.08f}, o + Vector2{0, 0.18f}}));
        Body(c, drop, side < 0 ? kSky : kPink);
        Shine(c, o + Vector2{-0.08f, -0.1f}, 0.06f, 0.08f, 0.9f);
    }
}

void Scarves(Canvas& c) {
    // A scarf wound round once, two tails with white bands hanging from the knot.
    const Color wool = kTeal;
    Shape tailBack = Grow(Polygon({{0.12f, 0.2f}, {0.42f, 0.2f}, {0.62f, -0.7f}, {0.3f, -0.74f}}), 0.05f);
    Shape tailFront = Grow(Polygon({{0.0f, 0.2f}, {0.3f, 0.2f}, {0.22f, -0.84f}, {-0.1f, -0.8f}}), 0.05f);
    // The back tail comes first and the front tail covers part of it, stripes included.
    for (const Shape& tail : {tailBack, tailFront}) {
        Body(c, tail, wool);
        // The bands are wider than the tail and are clipped to it, so their ends follow its
        // slanted sides; the 0.01 shrink holds them just inside the edge.
        for (float y : {-0.4f, -0.58f})
            c.Fill(Intersect(Grow(tail, -0.01f), RoundRect({0.25f, y}, 0.6f, 0.05f, 0)), kWhite);
    }
    // The loop starts at y 0.16 and is painted over the tails, hiding their upper ends at 0.25.
    Body(c, RoundRect({-0.05f, 0.42f}, 0.8f, 0.26f, 0.24f), wool);
    for (float x : {-0.55f, -0.4f}) c.Fill(RoundRect({x, 0.42f}, 0.04f, 0.22f, 0.03f), kWhite);
    Body(c, Circle({0.16f, 0.22f}, 0.17f), Darker(wool, 0.1f));
    // Fringe threads with x below 0.3 belong to the front tail and start at -0.86; the other two
    // hang from the shorter back tail and start at -0.76.
    for (float x : {-0.06f, 0.06f, 0.18f, 0.36f, 0.48f})
        c.Fill(Capsule({x, x < 0.3f ? -0.86f : -0.76f}, {x + 0.02f, x < 0.3f ? -0.98f : -0.9f}, 0.025f),
               Darker(wool, 0.25f));
    Shine(c, {-0.1f, 0.55f}, 0.3f, 0.06f, 0.6f);
}

void Masks(Canvas& c) {
    Shape mask = Blend(Ellipse({-0.42f, 0}, 0.48f, 0.36f), Ellipse({0.42f, 0}, 0.48f, 0.36f), 0.2f);
    // The nose notch is cut from the joined mask, so it crosses both halves evenly.
    mask = Subtract(mask, Ellipse({0, -0.35f}, 0.18f, 0.2f));
    Shape holes = Union(Ellipse({-0.4f, 0.02f}, 0.2f, 0.13f), Ellipse({0.4f, 0.02f}, 0.2f, 0.13f));
    // The eye holes are subtracted rather than painted, so the background shows through them.
    Body(c, Subtract(mask, holes), kPurple);
    Body(c, Grow(Polygon({{0.62f, 0.3f}, {0.95f, 0.9f}, {0.78f, 0.3f}}), 0.04f), kYellow);
    Body(c, Sparkle({-0.6f, 0.55f}, 0.16f), kYellow);
}

void HairAccessories(Canvas& c) {
    // A hair clip with a flower.
    Body(c, Rotated(RoundRect({0, -0.2f}, 0.8f, 0.16f, 0.16f), 20), kSky);
    Vector2 o{0.1f, 0.2f};
    for (int i = 0; i < 5; ++i) {
        // The petals are 72 degrees apart, starting straight up. Their inner edges come within
        // 0.08 of the centre, so the yellow disc of radius 0.18, painted last, hides where they
        // meet.
        float a = (90 + float(i) * 72) * Mathf::Deg2Rad;
        Body(c, Circle(o + Vector2{std::cos(a), std::sin(a)} * 0.3f, 0.22f), kPink);
    }
    Body(c, Circle(o, 0.18f), kYellow);
}

}  // namespace

// Pairs each name with its painter; the name is the key by which a sprite is later found, so it
// must be unique across all the sprite lists.
std::vector<Sprite> ToolSprites() {
    return {
        Icon("tool_scissors", Scissors),
        Icon("tool_razor", Razor),
        Icon("tool_clipper", Clipper),
        Icon("tool_comb", Comb),
        Icon("tool_brush", Brush),
        Icon("tool_towel", Towel),
        Icon("tool_hair_dryer", HairDryer),
        Icon("tool_hair_grower", HairGrower),
        Icon("tool_beard_grower", BeardGrower),
        Icon("tool_color_brush", ColorBrush),
        Icon("tool_highlight_brush", HighlightBrush),
        Icon("tool_curling_iron", CurlingIron),
        Icon("tool_waving_iron", WavingIron),
        Icon("tool_straightening_iron", StraighteningIron),
        Icon("tool_braider_1", Braider1),
        Icon("tool_braider_2", Braider2),
        Icon("tool_rubber_band", RubberBand),
        Icon("tool_shampoo", Shampoo),
        Icon("tool_shower", Shower),
        Icon("tool_shaving_cream", ShavingCream),
        Icon("tool_gel", Gel),
        Icon("menu_clothing", Clothing),
        Icon("menu_accessories", Accessories),
        Icon("menu_hats", Hats),
        Icon("menu_glasses", Glasses),
        Icon("menu_necklaces", Necklaces),
        Icon("menu_earrings", Earrings),
        Icon("menu_scarves", Scarves),
        Icon("menu_masks", Masks),
        Icon("menu_hair_accessories", HairAccessories),
    };
}

}  // namespace art::ui
