// The icons of the photo booth and the gallery: share a photo, throw it away,
// and the backdrop menu's button (a little framed landscape).
#include "tools/art/UiIcon.h"

namespace art::ui {

namespace {

// Three dots joined by two lines: the sign for passing something on.
void Share(Canvas& c) {
    const Vector2 left{-0.5f, 0}, top{0.45f, 0.5f}, bottom{0.45f, -0.5f};
    Body(c, Union(Capsule(left, top, 0.09f), Capsule(left, bottom, 0.09f)), kSky);
    for (Vector2 p : {left, top, bottom}) Body(c, Circle(p, 0.27f), kSky);
    Shine(c, {-0.58f, 0.08f}, 0.1f, 0.06f);
}

// A bin with a lid and three grooves.
void Trash(Canvas& c) {
    Body(c, Polygon({{-0.55f, 0.4f}, {0.55f, 0.4f}, {0.45f, -0.82f}, {-0.45f, -0.82f}}), kRed);
    for (float x : {-0.22f, 0.0f, 0.22f}) c.Fill(Capsule({x, 0.2f}, {x * 0.9f, -0.62f}, 0.05f), OutlineOf(kRed));
    Body(c, RoundRect({0, 0.55f}, 0.7f, 0.11f, 0.06f), kRed);
    Body(c, RoundRect({0, 0.72f}, 0.2f, 0.08f, 0.05f), kRed);
    Shine(c, {-0.3f, 0.0f}, 0.08f, 0.25f);
}

// A framed picture of a hill under a sun.
void Backdrop(Canvas& c) {
    Body(c, RoundRect({0, 0}, 0.85f, 0.7f, 0.12f), kWood);
    c.Fill(RoundRect({0, 0}, 0.68f, 0.53f, 0.06f), Hex(0x9fe3ff));
    c.Fill(Intersect(RoundRect({0, 0}, 0.68f, 0.53f, 0.06f), Circle({0.1f, -1.15f}, 1.0f)), kGreen);
    c.Fill(Circle({0.35f, 0.22f}, 0.16f), kYellow);
    Shine(c, {-0.45f, 0.3f}, 0.15f, 0.08f);
}

}  // namespace

std::vector<Sprite> PhotoSprites() { return {Icon("share", Share), Icon("trash", Trash), Icon("backdrop", Backdrop)}; }

}  // namespace art::ui
