/*
 * Paints the icon from back to front: tile, mirror glass, frame, customer, then scissors. All
 * shapes live in a square from -1 to 1, and PaintAppIcon alone turns that into pixels, so the
 * design does not depend on the size asked for.
 */
#include "tools/art/AppIconPainter.h"

#include <cmath>
#include <vector>

#include "engine/Mathf.h"
#include "tools/art/UiIcon.h"

namespace art {

namespace {

using namespace art::ui;

const Color kTile = Hex(0xf77fbe), kGoldFrame = Hex(0xf2c14e), kGlass = Hex(0xd9f2ff), kSkin = Hex(0xf6cfa9),
            kHair = Hex(0xe0742c), kEye = Hex(0x2e2236), kMetal = Hex(0xc9d3df);

void Customer(Canvas& c) {
    Body(c, Circle({0, -0.1f}, 0.34f), kSkin);
    Shape hair = Union(Union(Circle({-0.24f, 0.16f}, 0.19f), Circle({0, 0.27f}, 0.22f)), Circle({0.24f, 0.16f}, 0.19f));
    hair = Union(hair, Circle({-0.33f, -0.05f}, 0.12f));
    // Cutting a circle out of the joined curls opens the hair over the face, so it can be drawn
    // after the head without hiding it.
    Body(c, Subtract(hair, Circle({0, -0.16f}, 0.3f)), kHair);
    for (float x : {-0.12f, 0.12f}) c.Fill(Circle({x, -0.08f}, 0.05f), kEye);
    std::vector<Vector2> smile;
    for (int i = 0; i <= 12; ++i) {
        // From 205 to 335 degrees the sine stays below zero and is lowest at 270, so the middle of
        // the mouth lies at y = -0.24 and its corners higher, near -0.17.
        const float a = engine::Mathf::Lerp(205, 335, float(i) / 12) * engine::Mathf::Deg2Rad;
        smile.push_back({std::cos(a) * 0.16f, -0.12f + std::sin(a) * 0.12f});
    }
    c.Fill(Stroke(smile, 0.045f), kEye);
}

// The scissors of the tool bar, `scale` times their size, turned by `degrees` about `at`.
void SmallScissors(Canvas& c, Vector2 at, float scale, float degrees) {
    auto move = [&](Vector2 p) { return at + p * scale; };
    const Vector2 pivot = move({0, 0.05f});
    for (float side : {-1.0f, 1.0f}) {
        // Each blade is first opened by 24 degrees about the pivot, and then the whole tool is
        // turned about its centre. Swapping the two turns would open the blades about a point that
        // has not been turned along with them.
        Shape blade = Rotated(Ellipse(move({0, 0.45f}), 0.13f * scale, 0.55f * scale), side * 24, pivot);
        Body(c, Rotated(blade, degrees, at), kMetal);
    }
    // A second loop, so that both handles lie over both blades at the pivot.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 ring = move({side * 0.42f, -0.55f});
        Shape handle = Union(Capsule(pivot, ring, 0.09f * scale), Ring(ring, 0.3f * scale, 0.11f * scale));
        Body(c, Rotated(handle, degrees, at), kRed);
    }
}

void Icon(Canvas& c) {
    Body(c, RoundRect({0, 0}, 0.94f, 0.94f, 0.28f), kTile);
    Shine(c, {-0.45f, 0.55f}, 0.35f, 0.16f, 0.35f);
    c.Fill(Circle({-0.06f, 0.04f}, 0.6f), kGlass);
    Body(c, Ring({-0.06f, 0.04f}, 0.68f, 0.12f), kGoldFrame);
    Customer(c);
    SmallScissors(c, {0.56f, -0.52f}, 0.36f, -30);
}

}  // namespace

engine::Texture PaintAppIcon(int pixels) {
    const Box box{-1, -1, 1, 1};
    // The box is 2 units wide, so 48 pixels means 24 per unit and 512 means 256.
    Canvas canvas(box, static_cast<float>(pixels) / box.Width());
    Icon(canvas);
    engine::Texture texture("pellory-hair-salon", canvas.Width(), canvas.Height());
    canvas.CopyInto(texture, 0, 0);
    return texture;
}

}  // namespace art
