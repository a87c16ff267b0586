/*
 * Paints square app icons that are looked up by name. One table pairs each name with its painting
 * function and serves both the list of names and the lookup, so the two cannot disagree. A painter
 * works back to front on a canvas, tile first, and the finished pixels are then copied into a
 * texture of the canvas's own size.
 */
#include "tools/art/PromoIconPainter.h"

#include <functional>

#include "tools/art/UiIcon.h"

namespace art {

namespace {

using namespace ui;

constexpr int kPixels = 256;

// The tile every app icon stands on.
void Tile(Canvas& c, Color colour) {
    Body(c, RoundRect({0, 0}, 0.98f, 0.98f, 0.3f), colour);
    Shine(c, {-0.45f, 0.62f}, 0.38f, 0.12f, 0.35f);
}

// The pet clinic: a paw with a little heart.
void PetVet(Canvas& c) {
    Tile(c, kTeal);
    Body(c, Ellipse({0, -0.28f}, 0.42f, 0.34f), kWhite);
    for (auto [x, y] : {std::pair{-0.5f, 0.12f}, {-0.18f, 0.38f}, {0.18f, 0.38f}, {0.5f, 0.12f}})
        Body(c, Ellipse({x, y}, 0.15f, 0.19f), kWhite);
    // Overlapping circles and a triangle are joined before filling, so the heart is one shape with
    // no inner edges.
    Shape heart = Union(Union(Circle({-0.08f, -0.22f}, 0.1f), Circle({0.08f, -0.22f}, 0.1f)),
                        Polygon({{-0.17f, -0.27f}, {0.17f, -0.27f}, {0, -0.46f}}));
    c.Fill(heart, kRed);
}

// The bakery: a cupcake with a cherry.
void Bakery(Canvas& c) {
    Tile(c, kPink);
    Body(c, Polygon({{-0.52f, -0.08f}, {0.52f, -0.08f}, {0.38f, -0.78f}, {-0.38f, -0.78f}}), kWood);
    // The grooves lean inwards with the case: one starting at x 0.25 ends at 0.2.
    for (float x : {-0.25f, 0.0f, 0.25f}) c.Fill(Capsule({x, -0.18f}, {x * 0.8f, -0.7f}, 0.025f), Darker(kWood, 0.2f));
    Body(c,
         Blend(Blend(Ellipse({0, 0.02f}, 0.62f, 0.2f), Ellipse({0, 0.24f}, 0.46f, 0.2f), 0.12f),
               Ellipse({0, 0.44f}, 0.28f, 0.16f), 0.1f),
         Hex(0xfff0f6));
    Body(c, Circle({0.04f, 0.66f}, 0.13f), kRed);
    Shine(c, {0.0f, 0.7f}, 0.05f, 0.035f, 0.9f);
    for (auto [x, y, colour] :
         {std::tuple{-0.3f, 0.08f, kSky}, {0.12f, 0.28f, kYellow}, {0.32f, 0.04f, kGreen}, {-0.08f, 0.02f, kPurple}})
        c.Fill(Capsule({x - 0.04f, y}, {x + 0.04f, y + 0.03f}, 0.022f), colour);
}

struct PromoIcon {
    const char* name;
    std::function<void(Canvas&)> paint;
};

// Built on the first call and kept, so the reference stays valid. Table order is the order of the
// names.
const std::vector<PromoIcon>& Icons() {
    static const std::vector<PromoIcon> icons = {{"petvet", PetVet}, {"bakery", Bakery}};
    return icons;
}

}  // namespace

std::vector<std::string> PromoIconNames() {
    std::vector<std::string> names;
    for (const PromoIcon& icon : Icons()) names.push_back(icon.name);
    return names;
}

engine::Texture PaintPromoIcon(const std::string& name) {
    for (const PromoIcon& icon : Icons())
        if (name == icon.name) {
            // Dividing by the box's width makes that width span kPixels pixels.
            Canvas canvas(kIconBox, kPixels / kIconBox.Width());
            icon.paint(canvas);
            engine::Texture texture(name, canvas.Width(), canvas.Height());
            canvas.CopyInto(texture, 0, 0);
            return texture;
        }
    return {};
}

}  // namespace art
