// UiIcon: the few drawing habits every UI icon shares, so they read as one set:
// one outline colour and width, cartoon shading lit from the upper left, a
// glossy highlight, and shapes turned about a point. Icons are painted in a unit
// frame of [-1, 1] on both axes.
#pragma once

#include <functional>
#include <string>

#include "tools/art/Canvas.h"

namespace art::ui {

constexpr float kLine = 0.065f;  // outline width in icon units (about 4 pixels at 128)
const Color kInk = Hex(0x2e2236);

// A darker, inky edge that matches the fill.
Color OutlineOf(Color fill);
// The shape filled with shaded `colour` inside the ink outline.
void Body(Canvas& c, const Shape& shape, Color colour);
// A soft white shine (glossy plastic, metal, glass).
void Shine(Canvas& c, Vector2 centre, float rx, float ry, float strength = 0.55f);

// The shape turned by `degrees` (anticlockwise) about `pivot`.
Shape Rotated(Shape s, float degrees, Vector2 pivot = {0, 0});
// A ring of outer radius r and thickness t.
Shape Ring(Vector2 centre, float r, float t);
// A five-pointed star with rounded points.
Shape Star(Vector2 centre, float outer, float inner, float degrees = 0);
// A four-pointed sparkle.
Shape Sparkle(Vector2 centre, float size);

// The friendly palette the icons share.
const Color kRed = Hex(0xff5a5f), kOrange = Hex(0xff9f1c), kYellow = Hex(0xffd23f), kGreen = Hex(0x5cd65c),
            kTeal = Hex(0x2ec4b6), kSky = Hex(0x4cc9f0), kBlue = Hex(0x4d7cfe), kPurple = Hex(0x9b5de5),
            kPink = Hex(0xf15bb5), kSilver = Hex(0xd3dce8), kWhite = Hex(0xffffff), kWood = Hex(0xd08c4a),
            kGold = Hex(0xffc42e);

// One sprite: its name, the unit box it covers, its painter and its scale.
struct Sprite {
    std::string name;
    Box box;
    std::function<void(Canvas&)> paint;
    float pixelsPerUnit = 64;
};
// An icon: 128x128 pixels. The art stays within [-1, 1]; the margin around it
// leaves room for the outline and the shine.
constexpr Box kIconBox{-1.08f, -1.08f, 1.08f, 1.08f};
inline Sprite Icon(std::string name, std::function<void(Canvas&)> paint) {
    return {std::move(name), kIconBox, std::move(paint), 59.25f};
}

std::vector<Sprite> ScreenSprites();   // buttons, screen icons, frames, the level bar
std::vector<Sprite> ToolSprites();     // the salon tools and the clothing and accessory menus
std::vector<Sprite> PhotoSprites();    // the photo booth and the gallery
std::vector<Sprite> HistorySprites();  // undo, redo, before and after, the time-lapse

}  // namespace art::ui
