/*
 * Turns the catalogue's text into a list of looks, and a look into a picture. PaintAccessory picks
 * a painter by the look's kind, and that painter stacks simple shapes on a Canvas which is then
 * copied into a texture. Shapes are placed around (0, 0) with y pointing up, and later ones cover
 * earlier ones, so the order of the drawing calls is part of each design. The variant picks a
 * design by its remainder, so numbers past the last design start again from the first. No state is
 * kept between pictures.
 */
#include "tools/art/AccessoryPainter.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/CsvTable.h"
#include "tools/art/UiIcon.h"

namespace art {

namespace {

using namespace ui;

// ---- Outfits: a shirt, its collar and a pattern by variant ----
void Outfit(Canvas& c, Color main, int variant) {
    // The outline runs from one shoulder down its sleeve, round the hem and back up the other
    // side. The point at (0, 0.5) between the two at y = 0.7 cuts the V of the neck. Left and
    // right are mirror images, so a moved point needs its partner moved too.
    Shape shirt = Polygon({{-0.55f, 0.7f},
                           {-0.95f, 0.35f},
                           {-0.72f, 0.05f},
                           {-0.5f, 0.2f},
                           {-0.5f, -0.85f},
                           {0.5f, -0.85f},
                           {0.5f, 0.2f},
                           {0.72f, 0.05f},
                           {0.95f, 0.35f},
                           {0.55f, 0.7f},
                           {0.2f, 0.7f},
                           {0, 0.5f},
                           {-0.2f, 0.7f}});
    Body(c, shirt, main);
    const Color trim = Lighter(main, 0.55f);
    // Variant 7 gives 2, the star. Remainder 4 has no case of its own and takes the default, as
    // does a negative remainder.
    switch (variant % 5) {
        case 0:
            // The stripes reach 0.6 to each side while the body of the shirt ends at 0.5, so they
            // are cut to the shirt's outline; without the Intersect they would stick out.
            for (float y : {-0.6f, -0.25f, 0.1f}) c.Fill(Intersect(RoundRect({0, y}, 0.6f, 0.07f, 0.02f), shirt), trim);
            break;
        case 1:
            for (float y : {-0.55f, -0.2f, 0.15f}) c.Fill(Circle({0, y}, 0.07f), trim);
            break;
        case 2:
            c.Fill(Star({0, -0.2f}, 0.3f, 0.14f), Hex(0xfff4e6));
            break;
        case 3:
            c.Fill(Union(Circle({-0.09f, -0.1f}, 0.12f),
                         Union(Circle({0.09f, -0.1f}, 0.12f), Polygon({{-0.2f, -0.15f}, {0.2f, -0.15f}, {0, -0.42f}}))),
                   Hex(0xff5a5f));
            break;
        default:
            c.Fill(Intersect(RoundRect({0, -0.3f}, 0.6f, 0.12f, 0.02f), shirt), trim);
            break;
    }
    Shine(c, {-0.3f, 0.35f}, 0.12f, 0.08f);
}

// ---- Hats ----
void Hat(Canvas& c, Color main, int variant) {
    switch (variant % 8) {
        case 0:  // top hat
            Body(c, RoundRect({0, -0.55f}, 0.95f, 0.12f, 0.08f), main);
            Body(c, RoundRect({0, 0.05f}, 0.55f, 0.55f, 0.08f), main);
            c.Fill(RoundRect({0, -0.32f}, 0.54f, 0.09f, 0.02f), kRed);
            break;
        case 1:  // cap
            // The peak goes first so that the dome covers its inner end.
            Body(c, Ellipse({0.45f, -0.45f}, 0.55f, 0.14f), Darker(main, 0.15f));
            // The ellipse is centred at y = -0.45 and the rectangle starts at that same height, so
            // the cut leaves just the upper half, a dome with a flat base. Moving one without the
            // other changes where the base lies.
            Body(c, Intersect(Ellipse({-0.05f, -0.45f}, 0.75f, 0.8f), RoundRect({0, 0}, 1, 0.45f, 0)), main);
            c.Fill(Circle({-0.05f, 0.33f}, 0.08f), Lighter(main, 0.5f));
            break;
        case 2:  // crown
            Body(c,
                 Polygon({{-0.8f, -0.55f},
                          {0.8f, -0.55f},
                          {0.85f, 0.45f},
                          {0.45f, 0.05f},
                          {0, 0.6f},
                          {-0.45f, 0.05f},
                          {-0.85f, 0.45f}}),
                 main);
            // Comparing a float with 0 is exact here because x comes straight from the list and is
            // never computed.
            for (float x : {-0.45f, 0.0f, 0.45f}) c.Fill(Circle({x, -0.3f}, 0.1f), x == 0 ? kRed : kSky);
            break;
        case 3:  // party cone
            Body(c, Polygon({{-0.6f, -0.7f}, {0.6f, -0.7f}, {0, 0.7f}}), main);
            for (float y : {-0.4f, -0.05f}) c.Fill(Circle({0, y}, 0.09f), kYellow);
            Body(c, Circle({0, 0.75f}, 0.16f), kPink);
            break;
        case 4:  // sun hat
            Body(c, Ellipse({0, -0.35f}, 0.98f, 0.25f), main);
            Body(c, Ellipse({0, -0.1f}, 0.5f, 0.42f), main);
            // Repeats the crown's ellipse from above so that the band ends exactly at the crown's
            // curved sides; the two must be changed together.
            c.Fill(Intersect(Ellipse({0, -0.1f}, 0.5f, 0.42f), RoundRect({0, -0.2f}, 0.6f, 0.08f, 0)), kPink);
            Body(c, Circle({0.4f, -0.18f}, 0.13f), kRed);
            break;
        case 5:  // beanie
            // The rectangle cuts the ellipse off at y = -0.6. The cuff drawn next spans -0.66 to
            // -0.34 and hides that flat edge.
            Body(c, Intersect(Ellipse({0, -0.45f}, 0.75f, 0.95f), RoundRect({0, 0}, 1, 0.6f, 0)), main);
            Body(c, RoundRect({0, -0.5f}, 0.8f, 0.16f, 0.1f), Lighter(main, 0.35f));
            Body(c, Circle({0, 0.62f}, 0.2f), Lighter(main, 0.6f));
            break;
        case 6:  // cowboy hat
            Body(c, Stroke({{-0.95f, -0.25f}, {-0.6f, -0.5f}, {0.6f, -0.5f}, {0.95f, -0.25f}}, 0.18f), main);
            Body(c,
                 Polygon(
                     {{-0.5f, -0.45f}, {0.5f, -0.45f}, {0.42f, 0.3f}, {0.1f, 0.15f}, {-0.1f, 0.15f}, {-0.42f, 0.3f}}),
                 main);
            c.Fill(RoundRect({0, -0.33f}, 0.48f, 0.07f, 0.02f), Darker(main, 0.4f));
            break;
        default:  // flower band
            // The band stays green whatever the catalogue says; here the main colour goes to the
            // petals.
            Body(c, Stroke({{-0.85f, -0.35f}, {-0.4f, -0.05f}, {0.4f, -0.05f}, {0.85f, -0.35f}}, 0.16f), kGreen);
            for (float x : {-0.6f, -0.2f, 0.2f, 0.6f}) {
                for (int k = 0; k < 5; ++k) {
                    // 1.2566 radians is a fifth of a turn (72 degrees), so the five petals sit
                    // evenly on a circle of radius 0.13 around the flower's middle. The yellow
                    // centre follows the petals to cover where they meet.
                    const float a = static_cast<float>(k) * 1.2566f;
                    c.Fill(Circle({x + 0.13f * std::cos(a), -0.1f + 0.13f * std::sin(a)}, 0.1f), main);
                }
                c.Fill(Circle({x, -0.1f}, 0.07f), kYellow);
            }
            break;
    }
    // One highlight serves all the hats, so a new design needs something solid around (-0.3, 0.1)
    // for it to lie on.
    Shine(c, {-0.3f, 0.1f}, 0.1f, 0.16f);
}

// ---- Glasses: two lenses and a bridge; the arms are out of sight ----
void Glasses(Canvas& c, Color main, int variant) {
    // Builds the lens outline around a given centre. It is asked for twice per side, once for the
    // frame and once for the glass, so both always follow the same shape.
    auto lens = [variant](Vector2 at) -> Shape {
        switch (variant % 6) {
            case 1:
                return Star(at, 0.45f, 0.22f);
            case 2:
                return Union(
                    Union(Circle(at + Vector2{-0.16f, 0.08f}, 0.22f), Circle(at + Vector2{0.16f, 0.08f}, 0.22f)),
                    Polygon({at + Vector2{-0.36f, 0.0f}, at + Vector2{0.36f, 0.0f}, at + Vector2{0, -0.38f}}));
            case 3:
                return RoundRect(at, 0.4f, 0.26f, 0.14f);
            case 4:
                return RoundRect(at, 0.36f, 0.3f, 0.04f);
            case 5:
                return Polygon({at + Vector2{-0.4f, 0.2f}, at + Vector2{0.42f, 0.3f}, at + Vector2{0.3f, -0.25f},
                                at + Vector2{-0.3f, -0.25f}});
            default:
                return Circle(at, 0.36f);
        }
    };
    const bool dark = variant % 6 == 3;
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 at{side * 0.5f, 0};
        // The frame is the lens grown by 0.09 and filled whole; the glass painted over its middle
        // leaves a rim of that width.
        Body(c, Grow(lens(at), 0.09f), main);
        c.Fill(lens(at), dark ? Hex(0x2e2236, 0.9f) : Hex(0xd8f3ff, 0.85f));
        Shine(c, at + Vector2{-0.12f, 0.12f}, 0.08f, 0.05f, 0.9f);
    }
    // Round frames have radius 0.36 + 0.09 = 0.45 around centres at -0.5 and 0.5, which leaves a
    // gap of 0.1 in the middle. The bridge comes last and lies across it, overlapping both rims.
    Body(c, Capsule({-0.14f, 0.08f}, {0.14f, 0.08f}, 0.06f), main);
}

// ---- Masks, worn on the mouth ----
void Mask(Canvas& c, Color main, int variant) {
    switch (variant % 6) {
        case 0:  // clown nose
            Body(c, Circle({0, 0}, 0.7f), main);
            Shine(c, {-0.25f, 0.25f}, 0.2f, 0.14f, 0.9f);
            break;
        case 1:  // cat nose and whiskers
            // The whiskers fan out: for y = 0.1 one starts at height 0.05 near the nose and ends
            // at 0.25. They are drawn first so that the nose lies on top.
            for (float side : {-1.0f, 1.0f})
                for (float y : {-0.1f, 0.1f})
                    c.Fill(Capsule({side * 0.3f, y * 0.5f}, {side * 0.95f, y * 2.5f}, 0.03f), kInk);
            Body(c, Polygon({{-0.25f, 0.15f}, {0.25f, 0.15f}, {0, -0.15f}}), main);
            break;
        case 2:  // moustache
            Body(c, Union(Ellipse({-0.4f, 0}, 0.5f, 0.24f), Ellipse({0.4f, 0}, 0.5f, 0.24f)), main);
            break;
        case 3:  // piggy nose
            Body(c, Ellipse({0, 0}, 0.75f, 0.55f), main);
            for (float x : {-0.25f, 0.25f}) c.Fill(Ellipse({x, 0}, 0.12f, 0.2f), Darker(main, 0.45f));
            break;
        case 4:  // face-paint hearts
            // Each heart is two circles for the lobes and a triangle for the point, joined before
            // drawing so that the three count as one shape.
            for (float x : {-0.5f, 0.5f})
                Body(c,
                     Union(Union(Circle({x - 0.17f, 0.08f}, 0.22f), Circle({x + 0.17f, 0.08f}, 0.22f)),
                           Polygon({{x - 0.37f, 0.0f}, {x + 0.37f, 0.0f}, {x, -0.45f}})),
                     main);
            break;
        default:  // bunny teeth
            Body(c, RoundRect({0, 0}, 0.6f, 0.55f, 0.2f), main);
            c.Fill(Capsule({0, 0.5f}, {0, -0.5f}, 0.03f), kSilver);
            break;
    }
}

// ---- Necklaces: a chain hanging in an arc, a charm by variant ----
void Necklace(Canvas& c, Color main, int variant) {
    std::vector<Vector2> arc;
    for (int i = 0; i <= 12; ++i) {
        // Thirteen points from 3.4 to 6.3 radians, roughly the lower half of an ellipse, which
        // makes the chain sag. The variants with beads use them as bead centres, and those with a
        // charm as a line.
        const float a = 3.4f + 2.9f * static_cast<float>(i) / 12;
        arc.push_back({0.8f * std::cos(a), 0.45f + 0.95f * std::sin(a)});
    }
    // This variant hangs on no chain, so it returns before the arc is used.
    if (variant % 6 == 4) {  // a bow tie
        Body(c, Polygon({{-0.8f, 0.4f}, {0, 0}, {-0.8f, -0.4f}}), main);
        Body(c, Polygon({{0.8f, 0.4f}, {0, 0}, {0.8f, -0.4f}}), main);
        Body(c, Circle({0, 0}, 0.16f), Darker(main, 0.2f));
        return;
    }
    // These variants are beads alone and return before the gold chain. Remainder 2 ignores the
    // main colour and takes the rainbow in turn, so bead 7 is red again; remainder 5 has larger
    // beads.
    if (variant % 6 == 0 || variant % 6 == 2 || variant % 6 == 5) {
        const Color rainbow[] = {kRed, kOrange, kYellow, kGreen, kSky, kBlue, kPurple};
        for (std::size_t i = 0; i < arc.size(); ++i) {
            const Color bead = variant % 6 == 2 ? rainbow[i % 7] : main;
            Body(c, Circle(arc[i], variant % 6 == 5 ? 0.16f : 0.11f), bead);
        }
        return;
    }
    Body(c, Stroke(arc, 0.07f), kGold);
    // The middle one of the 13 points, about (0.11, -0.49), close to the bottom of the arc. The
    // charm is placed relative to it, so a change in the number of points must change this index
    // as well.
    const Vector2 low = arc[6];
    if (variant % 6 == 3)
        Body(c, Star(low + Vector2{0, -0.2f}, 0.3f, 0.14f), main);
    else
        Body(c,
             Union(Union(Circle(low + Vector2{-0.12f, -0.12f}, 0.15f), Circle(low + Vector2{0.12f, -0.12f}, 0.15f)),
                   Polygon({low + Vector2{-0.26f, -0.18f}, low + Vector2{0.26f, -0.18f}, low + Vector2{0, -0.5f}})),
             kRed);
}

// ---- Scarves: a wrap and two hanging ends, striped, plain or dotted ----
void Scarf(Canvas& c, Color main, int variant) {
    Shape wrap = RoundRect({0, 0.35f}, 0.9f, 0.25f, 0.2f);
    // Both ends start a little above the wrap's lower edge at y = 0.1, so the union has no gap
    // between them.
    Shape ends = Union(RoundRect({0.35f, -0.3f}, 0.18f, 0.5f, 0.08f), RoundRect({0.7f, -0.2f}, 0.16f, 0.42f, 0.08f));
    const Shape scarf = Union(wrap, ends);
    Body(c, scarf, main);
    const Color second = Lighter(main, 0.6f);
    // Remainder 0 is striped and 2 is dotted; 1 gets no pattern and stays plain. The stripes are
    // cut to the scarf shrunk by 0.04, which keeps them off its border.
    if (variant % 3 == 0)
        for (float x = -0.8f; x < 1.0f; x += 0.35f)
            c.Fill(Intersect(RoundRect({x, 0}, 0.07f, 1, 0), Grow(scarf, -0.04f)), second);
    else if (variant % 3 == 2)
        for (float x = -0.7f; x < 0.9f; x += 0.35f) c.Fill(Circle({x, 0.38f}, 0.07f), second);
    for (float x : {0.3f, 0.4f, 0.66f, 0.76f}) c.Fill(Capsule({x, -0.78f}, {x, -0.9f}, 0.025f), Darker(main, 0.3f));
}

// ---- Earrings: one, hanging from the top of its picture ----
void Earring(Canvas& c, Color main, int variant) {
    // Drawn first, so a charm that reaches this high covers part of it, as the ball of remainder 4
    // does with its top at 0.3 + 0.5 = 0.8.
    c.Fill(Circle({0, 0.8f}, 0.1f), kGold);
    switch (variant % 6) {
        case 0:
            Body(c, Ring({0, 0.05f}, 0.7f, 0.16f), main);
            break;
        case 1:
            // The wire runs down to y = 0.1, below the drop's tip at 0.35, so the drop drawn after
            // it hides the wire's end.
            Body(c, Capsule({0, 0.75f}, {0, 0.1f}, 0.05f), kGold);
            Body(c, Union(Circle({0, -0.3f}, 0.4f), Polygon({{-0.38f, -0.2f}, {0.38f, -0.2f}, {0, 0.35f}})), main);
            break;
        case 2:
            Body(c, Capsule({0, 0.75f}, {0, 0.3f}, 0.05f), kGold);
            Body(c, Star({0, -0.15f}, 0.6f, 0.28f), main);
            break;
        case 3:
            Body(c, Capsule({0, 0.75f}, {0, 0.3f}, 0.05f), kGold);
            Body(c,
                 Union(Union(Circle({-0.25f, 0}, 0.32f), Circle({0.25f, 0}, 0.32f)),
                       Polygon({{-0.55f, -0.08f}, {0.55f, -0.08f}, {0, -0.7f}})),
                 main);
            break;
        case 4:
            Body(c, Circle({0, 0.3f}, 0.5f), main);
            break;
        default:
            Body(c, Stroke({{0, 0.75f}, {-0.3f, 0.2f}, {-0.35f, -0.2f}}, 0.07f), kGreen);
            Body(c, Stroke({{0, 0.75f}, {0.3f, 0.2f}, {0.35f, -0.2f}}, 0.07f), kGreen);
            Body(c, Circle({-0.35f, -0.4f}, 0.3f), main);
            Body(c, Circle({0.35f, -0.4f}, 0.3f), main);
            break;
    }
    Shine(c, {-0.15f, 0.1f}, 0.1f, 0.07f, 0.8f);
}

// ---- Braid accessories: a bow, a flower, a clip, a bead, a butterfly, a heart ----
void Braid(Canvas& c, Color main, int variant) {
    switch (variant % 6) {
        case 0:
            Body(c, Polygon({{-0.95f, 0.6f}, {0, 0}, {-0.95f, -0.6f}}), main);
            Body(c, Polygon({{0.95f, 0.6f}, {0, 0}, {0.95f, -0.6f}}), main);
            Body(c, Circle({0, 0}, 0.22f), Darker(main, 0.15f));
            break;
        case 1:
            for (int k = 0; k < 5; ++k) {
                // Five petals again, 72 degrees apart. Each is drawn as a body of its own, so
                // neighbours overlap in drawing order, and the orange centre then covers the
                // middle.
                const float a = static_cast<float>(k) * 1.2566f;
                Body(c, Circle({0.48f * std::cos(a), 0.48f * std::sin(a)}, 0.38f), main);
            }
            Body(c, Circle({0, 0}, 0.3f), kOrange);
            break;
        case 2:
            Body(c, Star({0, 0}, 0.9f, 0.42f), main);
            break;
        case 3:
            Body(c, Circle({0, 0}, 0.75f), main);
            c.Fill(Circle({0, 0}, 0.2f), Darker(main, 0.4f));
            break;
        case 4:
            for (float side : {-1.0f, 1.0f}) {
                Body(c, Ellipse({side * 0.45f, 0.3f}, 0.45f, 0.5f), main);
                Body(c, Ellipse({side * 0.35f, -0.4f}, 0.3f, 0.35f), Lighter(main, 0.3f));
            }
            // The body comes after the wings to cover the line where left and right meet.
            Body(c, Capsule({0, 0.6f}, {0, -0.6f}, 0.1f), kInk);
            break;
        default:
            Body(c,
                 Union(Union(Circle({-0.38f, 0.15f}, 0.48f), Circle({0.38f, 0.15f}, 0.48f)),
                       Polygon({{-0.82f, 0.0f}, {0.82f, 0.0f}, {0, -0.85f}})),
                 main);
            break;
    }
    Shine(c, {-0.3f, 0.35f}, 0.14f, 0.1f);
}

using Painter = std::function<void(Canvas&, Color, int)>;

// Matches the kind exactly, including its case. An unknown kind gives an empty function, which the
// caller must test before calling, since calling one throws.
Painter PainterFor(const std::string& kind) {
    if (kind == "outfit") return Outfit;
    if (kind == "hat") return Hat;
    if (kind == "glasses") return Glasses;
    if (kind == "mask") return Mask;
    if (kind == "necklace") return Necklace;
    if (kind == "scarf") return Scarf;
    if (kind == "earring") return Earring;
    if (kind == "braid") return Braid;
    return nullptr;
}

}  // namespace

std::vector<AccessoryLook> AccessoryLooks(const std::string& catalogue) {
    const engine::CsvTable table(catalogue);
    std::vector<AccessoryLook> looks;
    for (std::size_t row = 0; row < table.Rows(); ++row) {
        AccessoryLook look;
        look.id = table.Cell(row, "id");
        look.kind = table.Cell(row, "kind");
        // The cell holds bare hex digits: "ff8000" is read as "0ff8000", the same number. The
        // leading zero lets an empty cell parse as 0, black, where stoul would throw on an empty
        // string. A value too large for stoul still throws.
        look.colour = static_cast<unsigned>(std::stoul("0" + table.Cell(row, "colour"), nullptr, 16));
        // Text that is not a number gives 0, the first design of its kind.
        look.variant = std::atoi(table.Cell(row, "variant").c_str());
        // Rows without an id are dropped, since the id names the texture. Their colour has been
        // parsed by then, so it must be readable too.
        if (!look.id.empty()) looks.push_back(look);
    }
    return looks;
}

engine::Texture PaintAccessory(const AccessoryLook& look) {
    const Painter paint = PainterFor(look.kind);
    // The box and the scale together decide the picture's size in pixels; changing either one
    // changes the size of the texture.
    Canvas canvas(kIconBox, 59.25f);
    // With an unknown kind nothing is drawn, but a texture of the usual size is still returned
    // under the look's id.
    if (paint) paint(canvas, Hex(look.colour), look.variant);
    engine::Texture texture(look.id, canvas.Width(), canvas.Height());
    canvas.CopyInto(texture, 0, 0);
    return texture;
}

}  // namespace art
