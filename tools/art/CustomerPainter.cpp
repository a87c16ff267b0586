// Paints a customer's body parts, each in its own canvas, into the atlas.
#include <cmath>
#include <functional>
#include <map>

#include "engine/Mathf.h"
#include "tools/art/CustomerAtlas.h"

namespace art {

namespace {

namespace Mathf = engine::Mathf;

constexpr float kLine = 0.06f;  // outline width
const Color kInk = Hex(0x3b2626);
const Color kWhite = Hex(0xffffff);
const Color kMouthInside = Hex(0x7a2435);
const Color kTongue = Hex(0xff7f8f);
const Color kChair = Hex(0xe4507e);
const Color kChrome = Hex(0xb9c4d0);

// Mixes the darkened fill half and half with kInk, so each outline keeps a hint of its part's own
// colour while the outlines of all parts still look related.
Color Outline(Color fill) { return Color::Lerp(Darker(fill, 0.55f), kInk, 0.5f); }

// A closed face outline: a super-ellipse whose upper and lower halves have
// their own width and squareness.
Shape FaceOutline(const CustomerLook& look) {
    // These defaults are the Round face, and the cases below set only what differs. The n values
    // are super-ellipse exponents: 2 is a plain ellipse, and larger values push the curve out
    // towards a square.
    float top = 1, bottom = 1, nTop = 2.1f, nBottom = 2.1f;
    switch (look.face) {
        case FaceShape::Round:
            break;
        case FaceShape::Oval:
            top = 0.97f, bottom = 0.86f, nTop = 2.2f, nBottom = 2.0f;
            break;
        case FaceShape::Square:
            nTop = 3.0f, nBottom = 3.2f;
            break;
        case FaceShape::Heart:
            bottom = 0.66f, nTop = 2.4f, nBottom = 1.8f;
            break;
        case FaceShape::Pear:
            top = 0.86f, bottom = 1.04f, nTop = 2.2f, nBottom = 2.7f;
            break;
        case FaceShape::Long:
            top = 0.96f, bottom = 0.84f, nTop = 2.4f, nBottom = 2.5f;
            break;
        case FaceShape::Egg:
            bottom = 0.8f, nTop = 2.0f, nBottom = 2.3f;
            break;
        case FaceShape::Wide:
            bottom = 0.97f, nTop = 2.6f, nBottom = 2.5f;
            break;
        case FaceShape::Chubby:
            top = 0.94f, bottom = 1.05f, nTop = 2.2f, nBottom = 2.4f;
            break;
    }
    std::vector<Vector2> pts;
    constexpr int kSteps = 160;
    // The points run counter-clockwise from the right side: i = 40 is the crown, i = 80 the left
    // side and i = 120 the chin. The angle stops one step short of a full turn, so the first point
    // isn't repeated.
    for (int i = 0; i < kSteps; ++i) {
        float a = 2 * Mathf::PI * float(i) / kSteps;
        float c = std::cos(a), s = std::sin(a);
        // The exponent switches where s is 0. There |c| is 1 and any power of it is still 1, so
        // the two halves meet without a step.
        float n = s >= 0 ? nTop : nBottom;
        float up = Mathf::SmoothStep(0, 1, (s + 1) / 2);  // 0 at the chin, 1 at the crown
        // The width factor slides smoothly from `bottom` to `top`, and at mid-height it is their
        // average. For Heart that is (0.66 + 1) / 2 = 0.83 of headHalfWidth, so the widest point
        // of such a face is narrower than the look's nominal width.
        float w = look.headHalfWidth * Mathf::LerpUnclamped(bottom, top, up);
        // The power is taken of the absolute value and the sign put back afterwards, because a
        // negative base with a fractional exponent gives NaN. With n = 3.2 at 45 degrees, 0.707
        // becomes about 0.805, which fills out the corner.
        float x = std::copysign(std::pow(std::fabs(c), 2 / n), c) * w;
        float y = std::copysign(std::pow(std::fabs(s), 2 / n), s) * look.headHalfHeight;
        pts.push_back({x, y});
    }
    return Polygon(std::move(pts));
}

void PaintHead(Canvas& c, const CustomerLook& look) {
    Shape face = FaceOutline(look);
    // LidSkin repeats these shading arguments to match the eyelids to the face. Change both
    // together, or closed eyes will show as patches of another colour.
    c.Draw(face, Shaded(look.skin, {0, 0.3f}, 2.6f, 0.14f), Outline(look.skin), kLine);
    // The bald crown shines a little (the strands cover it).
    c.Soft(Ellipse({-0.55f, 1.45f}, 0.9f, 0.55f), Color{1, 1, 1, 0.18f}, 0.5f);
    // Rosy cheeks.
    float cheekY = look.eyeHeight - 0.68f, cheekX = look.eyeSpacing + 0.32f;
    // A third of the skin colour is mixed into the pink so that the blush suits light and dark
    // skins alike, and the lowered alpha lets the head's shading show through.
    Color blush = Color::Lerp(Hex(0xff7c8c), look.skin, 0.35f);
    blush.a = 0.55f;
    for (float side : {-1.0f, 1.0f}) c.Soft(Ellipse({side * cheekX, cheekY}, 0.42f, 0.26f), blush, 0.3f);
    if (look.freckles) {
        Color dot = Darker(look.skin, 0.28f);
        dot.a = 0.8f;
        // Offsets for one cheek. They are added before the multiplication by `side`, so the other
        // cheek gets the mirror image and not a shifted copy.
        const Vector2 spots[] = {{0.1f, 0.05f}, {0.32f, -0.08f}, {0.22f, 0.2f}, {0.45f, 0.1f}, {0.05f, -0.15f}};
        for (float side : {-1.0f, 1.0f})
            for (Vector2 s : spots) c.Fill(Circle({side * (cheekX - 0.3f + s.x), cheekY + 0.12f + s.y}, 0.045f), dot);
    }
}

// The ear is centred on the canvas origin and its outline is the same for both sides. `side` (-1
// for the left of the picture) mirrors only the inner fold, which bulges away from the head.
void PaintEar(Canvas& c, const CustomerLook& look, float side) {
    Shape ear = Ellipse({0, 0}, 0.42f, 0.6f);
    c.Draw(ear, Shaded(look.skin, {0, 0}, 0.6f), Outline(look.skin), kLine);
    c.Fill(
        Stroke(Bezier({side * 0.05f, 0.38f}, {side * 0.3f, 0.3f}, {side * 0.3f, -0.25f}, {side * 0.02f, -0.3f}), 0.07f),
        Darker(look.skin, 0.22f));
}

void PaintNeck(Canvas& c, const CustomerLook& look) {
    // RoundRect takes a centre, half the width, half the height and a corner radius, so this neck
    // is 1.44 wide and 2 high.
    Shape neck = RoundRect({0, 0.1f}, 0.72f, 1.0f, 0.3f);
    c.Draw(neck, Shaded(look.skin, {0, 0}, 1.0f), Outline(look.skin), kLine);
    // The chin's shadow across the top of the neck.
    c.Soft(Intersect(Ellipse({0, 1.0f}, 0.9f, 0.55f), neck), Color{0.25f, 0.1f, 0.05f, 0.22f}, 0.25f);
}

// Below the centre p.y is negative and clamps to 0, which leaves the lower half pure white. Above
// it the grey-blue tint grows to its full strength at the top rim, as if the upper lid cast a
// shadow.
void PaintEyeWhite(Canvas& c, const CustomerLook& look) {
    Shape eye = Ellipse({0, 0}, look.eyeRx, look.eyeRy);
    c.Draw(
        eye, [&](Vector2 p, float) { return Color::Lerp(kWhite, Hex(0xdfe6f0), Mathf::Clamp01(p.y / look.eyeRy)); },
        kInk, kLine);
}

// Keeps at least 0.13 of white on each side of the iris and caps the radius for large eyes: eyeRx
// 0.36 gives 0.23, and from 0.40 upwards it stays at 0.27. eyeRx has to be larger than 0.13, since
// PaintPupil divides by this radius.
float IrisRadius(const CustomerLook& look) { return std::min(0.27f, look.eyeRx - 0.13f); }

void PaintPupil(Canvas& c, const CustomerLook& look) {
    float r = IrisRadius(look);
    // The blend goes from light at the top to dark at the bottom and darkens a little more towards
    // the rim. With d running from -r at the centre to 0 at the edge, the centre gets 0.5, the top
    // 0.5 - 1 + 0.3, clamped to 0, and the bottom 1.8, clamped to 1.
    c.Fill(Circle({0, 0}, r), [&](Vector2 p, float d) {
        return Color::Lerp(Lighter(look.iris, 0.25f), Darker(look.iris, 0.35f),
                           Mathf::Clamp01(0.5f - p.y / r + (1 + d / r) * 0.3f));
    });
    // The dark hole and then the two highlights go over the iris in this order. Their sizes and
    // places are fractions of r, so they scale with the eye.
    c.Fill(Circle({0, 0}, r * 0.52f), Hex(0x1b1414));
    c.Fill(Circle({-r * 0.35f, r * 0.38f}, r * 0.26f), kWhite);
    c.Fill(Circle({r * 0.3f, -r * 0.3f}, r * 0.11f), Color{1, 1, 1, 0.85f});
}

// The head's own shaded skin where the eyes are, so a lid melts into the face.
Color LidSkin(const CustomerLook& look) { return Shaded(look.skin, {0, 0.3f}, 2.6f, 0.14f)({0, look.eyeHeight}, -1); }

// A lid closing over the whole eye: wide enough to hide the eye's outline, its edge feathered into the face.
void CoverEye(Canvas& c, const CustomerLook& look, const Shape& clip) {
    // The margin of 0.16 is more than the eye's outline (0.06) and the feathered edge (0.07)
    // together, so no ring of the open eye is left around the lid.
    Shape lid = Ellipse({0, 0}, look.eyeRx + 0.16f, look.eyeRy + 0.16f);
    // LidSkin gives one colour sampled at eye height, so the lid is flat. `clip` limits how much
    // of the eye it covers.
    c.Soft(Intersect(lid, clip), LidSkin(look), 0.07f);
}

// Draws one short lash at each end of the lid line, leaning outwards and up. The line must not be
// empty and must run from left to right, because its first point is taken as the left corner.
void Lashes(Canvas& c, const std::vector<Vector2>& lidLine, const CustomerLook& look) {
    if (!look.lashes) return;
    for (int i : {0, 1}) {
        Vector2 root = i == 0 ? lidLine.front() : lidLine.back();
        float side = i == 0 ? -1.0f : 1.0f;
        c.Fill(Stroke({root, root + Vector2{side * 0.14f, 0.1f}}, 0.05f), kInk);
    }
}

// `kind` is the whole region name. Any name that isn't the closed or the happy lid falls through
// to the half-closed one, so a new lid needs its own branch before that.
void PaintEyelid(Canvas& c, const CustomerLook& look, const std::string& kind) {
    float rx = look.eyeRx, ry = look.eyeRy;
    // A clip of 4 by 4 units, larger than the lid, so Intersect in CoverEye cuts nothing away.
    Shape everywhere = RoundRect({0, 0}, 2, 2, 0);
    if (kind == "eyelid closed") {
        CoverEye(c, look, everywhere);
        // The curve sags: its middle reaches three quarters of the control height, about 0.41 ry
        // below the eye's centre.
        auto line = Bezier({-rx * 0.95f, 0}, {-rx * 0.4f, -ry * 0.55f}, {rx * 0.4f, -ry * 0.55f}, {rx * 0.95f, 0});
        c.Fill(Stroke(line, 0.085f), kInk);
        Lashes(c, line, look);
    } else if (kind == "eyelid happy") {
        CoverEye(c, look, everywhere);
        // The curve arches instead, from 0.25 ry below the centre at the ends to 0.35 ry above it
        // in the middle. This lid gets no lashes.
        auto line = Bezier({-rx * 0.9f, -ry * 0.25f}, {-rx * 0.45f, ry * 0.55f}, {rx * 0.45f, ry * 0.55f},
                           {rx * 0.9f, -ry * 0.25f});
        c.Fill(Stroke(line, 0.09f), kInk);
    } else {  // half: the upper lid droops over the top of the eye
        // The clip's lower edge lies at (ry + 0.06) - ry = 0.06 above the centre, whatever the
        // eye's height, so the lower part of the eye stays visible. The lid line is then stroked
        // along that edge.
        CoverEye(c, look, RoundRect({0, ry + 0.06f}, rx + 0.3f, ry, 0.01f));
        auto line =
            Bezier({-rx * 1.02f, ry * 0.06f}, {-rx * 0.4f, 0.02f}, {rx * 0.4f, 0.02f}, {rx * 1.02f, ry * 0.06f});
        c.Fill(Stroke(line, 0.075f), kInk);
        Lashes(c, line, look);
    }
}

void PaintBrow(Canvas& c, const CustomerLook& look, float side) {
    // The outer end is on `side`; a positive tilt lifts it.
    float lift = std::tan(look.browTilt * Mathf::Deg2Rad) * 0.4f;
    // Both ends move by the same amount in opposite directions, so the brow turns about its
    // middle. A tilt of 10 degrees gives a lift of about 0.07, which puts the outer end at 0.05
    // and the inner one at -0.09.
    Vector2 outer{side * 0.42f, -0.02f + lift}, inner{-side * 0.42f, -0.02f - lift};
    auto line = Bezier(inner, inner + Vector2{side * 0.25f, 0.14f}, outer + Vector2{-side * 0.25f, 0.16f}, outer);
    // The wide dark stroke goes down first. The lighter one on the same line is half as wide and
    // leaves a dark rim around the brow.
    c.Fill(Stroke(line, 0.18f), Color::Lerp(Darker(look.brows, 0.35f), kInk, 0.3f));
    c.Fill(Stroke(line, 0.09f), Lighter(look.brows, 0.1f));
}

void PaintNose(Canvas& c, const CustomerLook& look) {
    // The fill is only slightly darker than the skin, so the nose stands out from the face without
    // a hard edge. Round alone gets a closed outline, softened towards the fill; Long and Small
    // are lines only.
    Color fill = Darker(look.skin, 0.06f), line = Darker(look.skin, 0.38f);
    switch (look.nose) {
        case NoseShape::Button:
            c.Fill(Ellipse({0, 0}, 0.22f, 0.18f), Shaded(fill, {0, 0}, 0.3f));
            c.Fill(Stroke(Bezier({-0.2f, -0.04f}, {-0.12f, -0.2f}, {0.12f, -0.2f}, {0.2f, -0.04f}), 0.055f), line);
            break;
        case NoseShape::Round:
            c.Draw(Circle({0, -0.05f}, 0.3f), Shaded(fill, {0, 0}, 0.35f), Color::Lerp(line, fill, 0.4f), 0.04f);
            break;
        case NoseShape::Long:
            c.Fill(Stroke(Bezier({0.02f, 0.45f}, {0.12f, 0.1f}, {0.22f, -0.15f}, {0.12f, -0.28f}), 0.06f), line);
            c.Fill(Stroke(Bezier({0.12f, -0.28f}, {0.02f, -0.36f}, {-0.12f, -0.32f}, {-0.18f, -0.22f}), 0.06f), line);
            break;
        case NoseShape::Wide:
            c.Fill(Ellipse({0, -0.08f}, 0.38f, 0.22f), Shaded(fill, {0, 0}, 0.4f));
            c.Fill(Stroke(Bezier({-0.36f, -0.05f}, {-0.3f, -0.3f}, {0.3f, -0.3f}, {0.36f, -0.05f}), 0.05f), line);
            for (float s : {-1.0f, 1.0f}) c.Fill(Ellipse({s * 0.14f, -0.16f}, 0.06f, 0.04f), line);
            break;
        case NoseShape::Small:
            c.Fill(Stroke(Bezier({-0.14f, -0.02f}, {-0.1f, -0.14f}, {0.1f, -0.14f}, {0.14f, -0.02f}), 0.055f), line);
            break;
    }
}

// An open mouth: `top` and `bottom` beziers from the left corner to the right one.
Shape OpenMouth(float w, float topDip, float depth) {
    // A positive topDip pulls the upper lip down and a negative one arches it. Its middle lies at
    // 0.1 - 0.75 * topDip, which is 0.0625 for the grin.
    std::vector<Vector2> pts = Bezier({-w, 0.1f}, {-w * 0.4f, 0.1f - topDip}, {w * 0.4f, 0.1f - topDip}, {w, 0.1f});
    // The lower lip runs back from right to left, so the two curves form one loop. Its lowest
    // point is 0.025 - 0.75 * depth, about -0.39 for the grin.
    Append(pts, Bezier({w, 0.1f}, {w * 0.9f, -depth}, {-w * 0.9f, -depth}, {-w, 0.1f}));
    // The loop ends on the corner it started from, so the repeated point is dropped.
    pts.pop_back();
    return Polygon(std::move(pts));
}

// Paints the dark inside first, then tongue and teeth, both cut to the mouth so they can't spill
// over the lips. `tongue` is a size in units, and 0 leaves the tongue out.
void PaintOpen(Canvas& c, const CustomerLook& look, Shape mouth, bool teeth, float tongue) {
    c.Draw(mouth, Solid(kMouthInside), Darker(look.lips, 0.35f), kLine);
    Box b = mouth.box;
    if (tongue > 0)
        c.Fill(Intersect(mouth, Ellipse({0, b.minY + tongue * 0.3f}, b.Width() * 0.3f, tongue * 0.55f)), kTongue);
    // The bar is centred on the mouth's highest point, so only its lower 0.13 falls inside. It is
    // twice as wide as the mouth and therefore reaches both corners.
    if (teeth) c.Fill(Intersect(mouth, RoundRect({0, b.maxY}, b.Width(), 0.13f, 0.02f)), kWhite);
}

// `kind` is the whole region name. The closed mouths are plain strokes and the open ones go
// through PaintOpen. The last branch takes every name not matched before it.
void PaintMouth(Canvas& c, const CustomerLook& look, const std::string& kind) {
    Color line = Darker(look.lips, 0.3f);
    if (kind == "mouth smile") {
        c.Fill(Stroke(Bezier({-0.55f, 0.14f}, {-0.28f, -0.26f}, {0.28f, -0.26f}, {0.55f, 0.14f}), 0.1f), line);
        for (float s : {-1.0f, 1.0f})
            c.Fill(
                Stroke(Bezier({s * 0.5f, 0.22f}, {s * 0.56f, 0.16f}, {s * 0.6f, 0.1f}, {s * 0.62f, 0.04f}, 6), 0.06f),
                line);
    } else if (kind == "mouth neutral") {
        c.Fill(Stroke(Bezier({-0.36f, 0.02f}, {-0.12f, -0.06f}, {0.12f, -0.06f}, {0.36f, 0.02f}), 0.09f), line);
    } else if (kind == "mouth grin") {
        PaintOpen(c, look, OpenMouth(0.6f, 0.05f, 0.55f), true, 0.18f);
    } else if (kind == "mouth laugh") {
        PaintOpen(c, look, OpenMouth(0.72f, -0.02f, 0.85f), true, 0.32f);
    } else if (kind == "mouth sad") {
        c.Fill(Stroke(Bezier({-0.45f, -0.2f}, {-0.2f, 0.14f}, {0.2f, 0.14f}, {0.45f, -0.2f}), 0.1f), line);
    } else if (kind == "mouth surprised") {
        PaintOpen(c, look, Ellipse({0, -0.05f}, 0.28f, 0.38f), false, 0.2f);
    } else if (kind == "mouth eww") {
        // The control points next to {0, 0} are {-0.15, -0.14} and {0.15, 0.14}, on one line
        // through it, so the two halves of the wave join without a kink.
        auto wave = Bezier({-0.5f, 0.0f}, {-0.3f, 0.16f}, {-0.15f, -0.14f}, {0, 0.0f});
        Append(wave, Bezier({0, 0}, {0.15f, 0.14f}, {0.3f, -0.16f}, {0.5f, 0.02f}));
        Shape tongue =
            Blend(Ellipse({0.22f, -0.2f}, 0.17f, 0.2f), Capsule({0.22f, -0.02f}, {0.22f, -0.2f}, 0.12f), 0.05f);
        c.Draw(tongue, Shaded(kTongue, {0.22f, -0.2f}, 0.2f), Darker(kTongue, 0.45f), 0.045f);
        c.Fill(Stroke({{0.22f, -0.08f}, {0.22f, -0.26f}}, 0.03f), Darker(kTongue, 0.25f));
        // The lip line comes after the tongue, so the tongue seems to hang out from under it.
        c.Fill(Stroke(wave, 0.1f), line);
    } else {  // "mouth o"
        PaintOpen(c, look, Ellipse({0, 0}, 0.17f, 0.2f), false, 0);
    }
}

// The pattern's shapes over the whole canvas; painted clipped to the garment.
void PaintPattern(Canvas& c, const Shape& cloth, const Outfit& o, Box area) {
    Color accent = o.accent;
    // Lays copies of a shape on a grid, with every second row shifted by `stagger`. Both loops run
    // one step past the area, so shapes that only partly reach the cloth's edge are drawn too.
    // Intersect trims them.
    auto each = [&](float step, float stagger, const std::function<Shape(Vector2)>& make) {
        int row = 0;
        for (float y = area.minY; y <= area.maxY + step; y += step, ++row)
            for (float x = area.minX + (row % 2 ? stagger : 0); x <= area.maxX + step; x += step)
                c.Fill(Intersect(make({x, y}), cloth), Shaded(accent, {x, y}, step));
    };
    // Plain, Collar and Overalls have no repeated motif. PaintTorso adds the flaps and the bib for
    // the latter two.
    switch (o.pattern) {
        case Pattern::Plain:
        case Pattern::Collar:
        case Pattern::Overalls:
            break;
        case Pattern::Stripes:
            // The stripes are 0.34 high with centres 0.7 apart. On the torso, where the area
            // starts at -1, they lie at -0.7, 0, 0.7 and so on.
            for (float y = area.minY + 0.3f; y < area.maxY; y += 0.7f)
                c.Fill(Intersect(RoundRect({0, y}, area.Width(), 0.17f, 0.01f), cloth), accent);
            break;
        case Pattern::Dots:
            each(0.75f, 0.375f, [](Vector2 p) { return Circle(p, 0.15f); });
            break;
        case Pattern::Checks: {
            Color band = accent;
            // The bands are translucent, so the squares where a vertical and a horizontal band
            // cross come out stronger, as in woven cloth.
            band.a = 0.45f;
            for (float x = area.minX; x < area.maxX; x += 0.6f)
                c.Fill(Intersect(RoundRect({x, 0}, 0.15f, area.Height() * 2, 0.01f), cloth), band);
            for (float y = area.minY; y < area.maxY; y += 0.6f)
                c.Fill(Intersect(RoundRect({0, y}, area.Width() * 2, 0.15f, 0.01f), cloth), band);
            break;
        }
        case Pattern::Stars:
            each(0.95f, 0.47f, [](Vector2 p) {
                std::vector<Vector2> pts;
                for (int i = 0; i < 10; ++i) {
                    // Ten points 36 degrees apart alternate between tips at 0.22 and notches at
                    // 0.09. Starting at 90 degrees points the first tip straight up.
                    float a = Mathf::PI / 2 + Mathf::PI * float(i) / 5, r = i % 2 ? 0.09f : 0.22f;
                    pts.push_back(p + Vector2{std::cos(a) * r, std::sin(a) * r});
                }
                return Polygon(std::move(pts));
            });
            break;
        case Pattern::Hearts:
            each(0.9f, 0.45f, [](Vector2 p) {
                Shape lobes = Union(Circle(p + Vector2{-0.08f, 0.04f}, 0.1f), Circle(p + Vector2{0.08f, 0.04f}, 0.1f));
                return Blend(lobes,
                             Polygon({p + Vector2{-0.17f, 0.0f}, p + Vector2{0.17f, 0.0f}, p + Vector2{0, -0.2f}}),
                             0.03f);
            });
            break;
    }
}

// Only the right half is given, from the neck over shoulder and side to the hem, and Mirrored
// supplies the left. Each curve starts where the one before ends; move such a shared point in both
// places.
Shape TorsoShape() {
    std::vector<Vector2> right = Bezier({0, 3.45f}, {0.6f, 3.45f}, {1.4f, 3.5f}, {1.85f, 3.2f});
    Append(right, Bezier({1.85f, 3.2f}, {2.25f, 2.95f}, {2.3f, 2.4f}, {2.25f, 1.8f}));
    Append(right, Bezier({2.25f, 1.8f}, {2.2f, 0.9f}, {2.15f, 0.0f}, {2.2f, -0.75f}));
    Append(right, Bezier({2.2f, -0.75f}, {1.2f, -0.95f}, {0.6f, -0.9f}, {0, -0.92f}));
    std::vector<Vector2> pts = Mirrored(right);
    pts.pop_back();
    Append(pts, right);
    pts.pop_back();
    return Polygon(std::move(pts));
}

Shape NecklineCut(Neckline n) {
    // The cuts reach above the shirt's top edge at about 3.45, so the neck is open upwards.
    // PaintTorso uses the same shape again for the ribbing, which therefore follows any change
    // here.
    switch (n) {
        case Neckline::Vee:
            return Polygon({{-0.78f, 3.7f}, {0.78f, 3.7f}, {0, 2.55f}});
        case Neckline::Round:
            return Ellipse({0, 3.5f}, 0.85f, 0.55f);
        case Neckline::Crew:
        case Neckline::Collar:
            return Ellipse({0, 3.55f}, 0.72f, 0.32f);
    }
    return Ellipse({0, 3.55f}, 0.72f, 0.32f);
}

void PaintTorso(Canvas& c, const Outfit& o) {
    // The neckline is cut out first. Everything later intersected with `torso` then leaves the
    // neck free.
    Shape torso = Subtract(TorsoShape(), NecklineCut(o.neckline));
    Box area{-2.4f, -1.0f, 2.4f, 3.6f};
    c.Draw(torso, Shaded(o.main, {0, 1.5f}, 3.0f, 0.08f), Outline(o.main), kLine);
    PaintPattern(c, torso, o, area);
    Color crease = Darker(o.main, 0.2f);
    for (float s : {-1.0f, 1.0f})
        c.Fill(Stroke(Bezier({s * 1.9f, 2.3f}, {s * 1.7f, 2.0f}, {s * 1.65f, 1.6f}, {s * 1.75f, 1.3f}), 0.05f), crease);
    if (o.pattern == Pattern::Overalls) {
        // The bib is a narrow panel joined to a band wider than the shirt, which Intersect trims
        // to the hips. The bib's top is at 2.0 and the straps start at 1.8, so they overlap, with
        // a button over each joint.
        Shape bib =
            Intersect(Union(RoundRect({0, 0.4f}, 1.3f, 1.6f, 0.3f), RoundRect({0, -0.5f}, 2.4f, 0.7f, 0.1f)), torso);
        c.Draw(bib, Shaded(o.accent, {0, 0.6f}, 2.0f), Outline(o.accent), 0.05f);
        for (float s : {-1.0f, 1.0f}) {
            c.Draw(Intersect(Capsule({s * 1.1f, 1.8f}, {s * 1.5f, 3.4f}, 0.22f), torso), Solid(o.accent),
                   Outline(o.accent), 0.05f);
            c.Draw(Circle({s * 0.95f, 1.75f}, 0.14f), Solid(Hex(0xffd54a)), kInk, 0.04f);
        }
        c.Draw(RoundRect({0, 0.9f}, 0.45f, 0.3f, 0.1f), Solid(Darker(o.accent, 0.12f)), Outline(o.accent), 0.04f);
    }
    if (o.neckline == Neckline::Collar) {
        for (float s : {-1.0f, 1.0f}) {
            Shape flap = Polygon({{s * 0.05f, 3.2f}, {s * 0.85f, 3.55f}, {s * 0.95f, 3.35f}, {s * 0.55f, 2.75f}});
            c.Draw(Grow(flap, 0.04f), Solid(o.pattern == Pattern::Collar ? o.accent : Lighter(o.main, 0.4f)), kInk,
                   0.05f);
        }
        // Gives five buttons, at 2.4, 1.75, 1.1, 0.45 and -0.2.
        for (float y = 2.4f; y > -0.5f; y -= 0.65f) c.Draw(Circle({0, y}, 0.09f), Solid(Hex(0xfaf3e0)), kInk, 0.035f);
    }
    if (o.neckline == Neckline::Crew || o.neckline == Neckline::Round) {
        // The grown cut covers the neck opening plus a margin of 0.14. As the opening is already
        // missing from `torso`, only the margin remains as a band.
        Shape rib = Intersect(Grow(NecklineCut(o.neckline), 0.14f), torso);
        c.Fill(rib, Darker(o.main, 0.12f));
    }
}

void PaintArm(Canvas& c, const CustomerLook& look, const Outfit& o, float side) {
    // The arm hangs from the shoulder (the origin); `side` is -1 for the left of the picture.
    float in = -side;  // towards the body
    // The arm hangs a little outwards, so the hand rests beside the lap, not behind the shirt.
    Vector2 shoulder{0, -0.15f}, elbow{side * 0.26f, -2.0f}, wrist{side * 0.2f, -2.55f};
    Shape sleeve = Blend(Capsule(shoulder, elbow, 0.56f), Capsule(elbow, wrist, 0.46f), 0.2f);
    c.Draw(sleeve, Shaded(o.main, {0, -1.2f}, 1.6f, 0.1f), Outline(o.main), kLine);
    // The area has to enclose the sleeve on either side of the body: the elbow's offset of 0.26
    // plus the radius of 0.56 is 0.82, within 0.9.
    PaintPattern(c, sleeve, o, {-0.9f, -3.0f, 0.9f, 0.6f});
    Shape cuff = Intersect(sleeve, RoundRect({0, wrist.y + 0.05f}, 1.0f, 0.18f, 0.01f));
    // With overalls the accent is the colour of the bib, so the cuff stays in the shirt's own
    // colour.
    c.Fill(cuff, o.pattern == Pattern::Overalls ? Darker(o.main, 0.1f) : Darker(o.accent, 0.05f));
    float hx = side * 0.2f;
    // The palm and a small thumb on the body's side, blended into one shape. The hand is drawn
    // after the cuff and overlaps its lower edge.
    Shape hand = Blend(Ellipse({hx, -2.92f}, 0.38f, 0.4f), Ellipse({hx + in * 0.31f, -2.78f}, 0.12f, 0.2f), 0.08f);
    c.Draw(hand, Shaded(look.skin, {hx, -2.9f}, 0.5f), Outline(look.skin), kLine);
    c.Fill(Stroke({{hx + in * 0.1f, -3.05f}, {hx - in * 0.05f, -3.15f}}, 0.04f), Darker(look.skin, 0.3f));
}

void PaintLegs(Canvas& c, const CustomerLook& look) {
    Color pants = look.trousers;
    // Each leg is painted from the back forwards: shin, shoe, then thigh, whose lower edge hides
    // the top of the shin.
    for (float s : {-1.0f, 1.0f}) {
        Shape shin = RoundRect({s * 0.85f, -1.7f}, 0.55f, 1.55f, 0.4f);
        c.Draw(shin, Shaded(pants, {s * 0.85f, -1.5f}, 1.5f), Outline(pants), kLine);
        Shape shoe =
            Blend(Ellipse({s * 0.9f, -3.95f}, 0.72f, 0.38f), RoundRect({s * 0.85f, -3.5f}, 0.5f, 0.3f, 0.2f), 0.1f);
        c.Draw(shoe, Shaded(look.shoes, {s * 0.9f, -3.8f}, 0.7f), Outline(look.shoes), kLine);
        c.Soft(Ellipse({s * 0.7f, -3.78f}, 0.25f, 0.1f), Color{1, 1, 1, 0.35f}, 0.1f);
        // The thigh comes towards us: a rounded knee over the shin.
        Shape thigh = Ellipse({s * 0.95f, 0.0f}, 0.95f, 0.62f);
        c.Draw(thigh, Shaded(pants, {s * 0.95f, 0.1f}, 1.0f), Outline(pants), kLine);
    }
}

void PaintChairBack(Canvas& c) {
    // The armrests come before the back so that the pad covers their inner ends.
    for (float s : {-1.0f, 1.0f}) {
        Shape arm = RoundRect({s * 3.0f, 0.75f}, 0.62f, 0.38f, 0.3f);
        c.Draw(arm, Shaded(kChair, {s * 3.0f, 0.8f}, 0.7f), Outline(kChair), kLine);
        c.Draw(RoundRect({s * 3.05f, 0.0f}, 0.14f, 0.5f, 0.07f), Shaded(kChrome, {s * 3.05f, 0}, 0.4f),
               Outline(kChrome), 0.04f);
    }
    Shape back = RoundRect({0, 2.8f}, 2.85f, 2.9f, 1.3f);
    c.Draw(back, Shaded(kChair, {0, 3.2f}, 3.0f, 0.1f), Outline(kChair), kLine);
    // Tufted buttons and a piping line around the pad.
    c.Fill(Subtract(Grow(RoundRect({0, 2.8f}, 2.55f, 2.6f, 1.05f), 0.02f), RoundRect({0, 2.8f}, 2.55f, 2.6f, 1.05f)),
           Darker(kChair, 0.2f));
    for (float y : {1.4f, 3.0f, 4.6f})
        for (float x : {-1.4f, 0.0f, 1.4f})
            c.Draw(Circle({x, y}, 0.1f), Solid(Darker(kChair, 0.25f)), Darker(kChair, 0.4f), 0.03f);
}

void PaintChairSeat(Canvas& c) {
    Shape seat = RoundRect({0, -0.4f}, 3.25f, 0.6f, 0.45f);
    c.Draw(seat, Shaded(kChair, {0, -0.2f}, 1.5f, 0.12f), Outline(kChair), kLine);
    c.Soft(RoundRect({0, 0.0f}, 2.8f, 0.12f, 0.1f), Color{1, 1, 1, 0.25f}, 0.1f);
}

void PaintChairBase(Canvas& c) {
    c.Draw(
        RoundRect({0, -3.0f}, 0.34f, 1.95f, 0.1f),
        [](Vector2 p, float) {
            // 0.34 is half the column's width and 0.68 the whole, so the blend runs from its left
            // edge to its right. Change them together with the RoundRect above.
            return Color::Lerp(Lighter(kChrome, 0.5f), Darker(kChrome, 0.25f), Mathf::Clamp01((p.x + 0.34f) / 0.68f));
        },
        Outline(kChrome), kLine);
    c.Draw(Ellipse({0, -5.05f}, 2.35f, 0.48f), Shaded(Hex(0x59606e), {0, -5}, 2.0f), Outline(Hex(0x59606e)), kLine);
    c.Soft(Ellipse({-0.6f, -4.9f}, 1.2f, 0.14f), Color{1, 1, 1, 0.3f}, 0.12f);
    c.Draw(RoundRect({0, -4.3f}, 1.9f, 0.12f, 0.1f), Shaded(kChrome, {0, -4.3f}, 1.5f), Outline(kChrome), 0.045f);
    c.Draw(RoundRect({0, -1.25f}, 0.85f, 0.2f, 0.1f), Shaded(kChrome, {0, -1.25f}, 0.8f), Outline(kChrome), 0.045f);
}

// Picks the painter by the region's name in the atlas layout. A name that matches nothing leaves
// its canvas empty without any error, so a new region needs a branch here.
void PaintPart(Canvas& c, const CustomerLook& look, const std::string& name) {
    // Finds which outfit a name belongs to by trying each suffix after the prefix, or gives -1.
    auto outfitOf = [&](const std::string& prefix) -> int {
        for (int o = 0; o < kOutfits; ++o)
            if (name == prefix + OutfitSuffix(o)) return o;
        return -1;
    };
    if (name == "chair back") return PaintChairBack(c);
    if (name == "chair seat") return PaintChairSeat(c);
    if (name == "chair base") return PaintChairBase(c);
    if (name == "legs") return PaintLegs(c, look);
    if (name == "neck") return PaintNeck(c, look);
    if (name == "head") return PaintHead(c, look);
    if (name == "ear left") return PaintEar(c, look, -1);
    if (name == "ear right") return PaintEar(c, look, 1);
    if (name == "eye white") return PaintEyeWhite(c, look);
    if (name == "pupil") return PaintPupil(c, look);
    if (name == "brow left") return PaintBrow(c, look, -1);
    if (name == "brow right") return PaintBrow(c, look, 1);
    if (name == "nose") return PaintNose(c, look);
    // rfind with position 0 can only match at the start, so this tests for a prefix.
    if (name.rfind("eyelid", 0) == 0) return PaintEyelid(c, look, name);
    if (name.rfind("mouth", 0) == 0) return PaintMouth(c, look, name);
    if (int o = outfitOf("torso "); o >= 0) return PaintTorso(c, look.outfits[std::size_t(o)]);
    if (int o = outfitOf("arm left "); o >= 0) return PaintArm(c, look, look.outfits[std::size_t(o)], -1);
    if (int o = outfitOf("arm right "); o >= 0) return PaintArm(c, look, look.outfits[std::size_t(o)], 1);
}

}  // namespace

engine::Texture PaintCustomerAtlas(const CustomerLook& look) {
    const AtlasLayout& layout = CustomerAtlasLayout();
    // The rig writes the same "customer_" plus number as the texture name of its regions, so the
    // two have to stay equal.
    engine::Texture atlas("customer_" + std::to_string(look.number), layout.width, layout.height);
    for (const AtlasRegion& r : layout.regions) {
        // The region's box is in the part's own units and the canvas turns it into pixels. The rig
        // writes the same Body::kPixelsPerUnit for its regions, which keeps the painted size and
        // the placed size equal.
        Canvas canvas(r.box, Body::kPixelsPerUnit);
        PaintPart(canvas, look, r.name);
        canvas.CopyInto(atlas, r.x, r.y);
    }
    return atlas;
}

}  // namespace art
