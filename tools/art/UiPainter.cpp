/*
 * Paints the buttons, screen icons, level bar and empty photo card, and turns any sprite of the
 * whole set into a texture by name. Each sprite record ties a name to a unit box, a scale and a
 * painter; the box and scale set up a canvas, the painter draws on it, and the pixels are copied
 * into the texture. Painters work from back to front, because later parts cover earlier ones. The
 * sprite list is rebuilt on every request and nothing is kept between calls.
 */
#include "tools/art/UiPainter.h"

#include <cmath>

#include "engine/Mathf.h"
#include "tools/art/UiIcon.h"

namespace art {

namespace {

using namespace ui;
namespace Mathf = engine::Mathf;

// Buttons are white with grey shading: the UI tints them, and the pressed tint
// darkens them, so the outline must stay dark under any tint.
const Color kButtonWhite = Hex(0xfbfbfd), kButtonLip = Hex(0xb9bccb), kButtonInk = Hex(0x3a3a48);

// The lip goes down first with the only outline, and the face is filled over it a little higher.
// On the round button the lip ends at y -0.91 and the face at -0.81, which leaves a 0.1 grey edge
// along the bottom.
void Button(Canvas& c, Shape face, Shape lip) {
    c.Draw(lip, Solid(kButtonLip), kButtonInk, kLine);
    c.Fill(face, Shaded(kButtonWhite, {0, 0.2f}, std::max(face.box.Width(), face.box.Height()) / 2, 0.25f));
}

void RoundButton(Canvas& c) {
    Button(c, Circle({0, 0.05f}, 0.86f), Circle({0, -0.03f}, 0.88f));
    Shine(c, {-0.3f, 0.45f}, 0.38f, 0.2f, 0.8f);
}

void PillButton(Canvas& c) {
    // The corner radius equals the half height in both shapes, which makes the ends full half
    // circles; change the two numbers together.
    Button(c, RoundRect({0, 0.05f}, 1.86f, 0.8f, 0.8f), RoundRect({0, -0.03f}, 1.88f, 0.82f, 0.82f));
    Shine(c, {-0.6f, 0.42f}, 0.9f, 0.16f, 0.8f);
}

// An arrow pointing left, with rounded corners.
void Back(Canvas& c) {
    // Grow also enlarges the arrow by 0.1, so the tip drawn at -0.74 reaches -0.84 and must still
    // leave room for the outline.
    Shape arrow = Grow(Polygon({{-0.74f, 0},
                                {-0.08f, 0.62f},
                                {-0.08f, 0.26f},
                                {0.72f, 0.26f},
                                {0.72f, -0.26f},
                                {-0.08f, -0.26f},
                                {-0.08f, -0.62f}}),
                       0.1f);
    Body(c, arrow, kOrange);
    Shine(c, {0.2f, 0.2f}, 0.4f, 0.08f);
}

void Camera(Canvas& c) {
    // Painted before the camera body, whose top edge at y 0.53 hides the lower part of this block
    // and leaves about 0.15 showing.
    Body(c, RoundRect({-0.2f, 0.52f}, 0.28f, 0.16f, 0.08f), kSilver);  // the top with the shutter
    Body(c, RoundRect({0, -0.05f}, 0.86f, 0.58f, 0.2f), kPink);
    c.Fill(RoundRect({0.55f, 0.34f}, 0.16f, 0.09f, 0.05f), Hex(0xfff3b0));  // flash
    Body(c, Circle({0, -0.08f}, 0.44f), kSilver);
    Body(c, Circle({0, -0.08f}, 0.3f), Hex(0x334a8c));
    Shine(c, {-0.1f, 0.02f}, 0.12f, 0.08f, 0.9f);
    Shine(c, {-0.45f, 0.3f}, 0.25f, 0.08f);
}

// A picture: frame, sky, sun and green hills.
void Picture(Canvas& c, Vector2 centre, float hx, float hy, float degrees) {
    // Every part of the picture is laid out upright and then turned by the same angle about the
    // same centre; a part given another pivot would slide out of the frame.
    Body(c, Rotated(RoundRect(centre, hx, hy, 0.08f), degrees, centre), kWhite);
    // Moving the window up by 0.04 leaves a white margin of 0.12 at the top and 0.2 at the bottom,
    // like an instant photo.
    Shape inside = Rotated(RoundRect(centre + Vector2{0, 0.04f}, hx - 0.12f, hy - 0.16f, 0.04f), degrees, centre);
    c.Fill(inside, Hex(0x8fdcff));
    c.Fill(Intersect(Rotated(Circle(centre + Vector2{hx * 0.4f, hy * 0.35f}, 0.14f), degrees, centre), inside),
           kYellow);
    // The disc's centre lies below the picture and Intersect keeps just the crest: with hy 0.56
    // the crest is at -0.272, a little above the window's lower edge at -0.36.
    c.Fill(Intersect(Rotated(Circle(centre + Vector2{-hx * 0.4f, -hy - 0.3f}, hy * 1.05f), degrees, centre), inside),
           kGreen);
    c.Fill(Intersect(Rotated(Circle(centre + Vector2{hx * 0.6f, -hy - 0.5f}, hy * 1.1f), degrees, centre), inside),
           Darker(kGreen, 0.15f));
}

void Gallery(Canvas& c) {
    Picture(c, {-0.12f, 0.08f}, 0.62f, 0.52f, 14);
    Picture(c, {0.1f, -0.1f}, 0.66f, 0.56f, -6);
}

// A cog: a disc with eight rounded teeth and a hole.
void Settings(Canvas& c) {
    const Color kGear = Hex(0x5fa8e8);
    Shape cog = Circle({0, 0}, 0.62f);
    // Each tooth starts at y 0.52, inside the disc of radius 0.62, so the union has no gaps.
    // Joining the teeth before Body gives the cog one outline instead of one per tooth.
    for (int i = 0; i < 8; ++i) cog = Union(cog, Rotated(RoundRect({0, 0.72f}, 0.17f, 0.2f, 0.07f), 45.0f * float(i)));
    Body(c, Subtract(cog, Circle({0, 0}, 0.24f)), kGear);
    // This thin dark band runs from radius 0.23 to 0.26 and so straddles the edge of the hole at
    // 0.24.
    c.Draw(Ring({0, 0}, 0.26f, 0.03f), Solid(OutlineOf(kGear)), OutlineOf(kGear), 0.01f);
    Shine(c, {-0.3f, 0.3f}, 0.22f, 0.12f);
}

// Both sound icons use this shape, so switching between them changes the colour and the marks
// beside it but not the speaker. The box and the cone overlap, which keeps the union in one piece.
Shape Speaker() {
    return Union(RoundRect({-0.55f, 0}, 0.2f, 0.26f, 0.06f),
                 Grow(Polygon({{-0.48f, 0.2f}, {-0.05f, 0.55f}, {-0.05f, -0.55f}, {-0.48f, -0.2f}}), 0.06f));
}

void SoundOn(Canvas& c) {
    Body(c, Speaker(), kSky);
    for (float r : {0.36f, 0.64f}) {
        std::vector<Vector2> arc;
        for (int i = -6; i <= 6; ++i) {
            // Thirteen points, 8 degrees apart, run from -48 to 48 degrees, so the wave is
            // symmetric about the speaker's axis.
            float a = float(i) * 8 * Mathf::Deg2Rad;
            arc.push_back({0.05f + std::cos(a) * r, std::sin(a) * r});
        }
        Body(c, Stroke(arc, 0.13f), kSky);
    }
    Shine(c, {-0.42f, 0.15f}, 0.12f, 0.08f);
}

void SoundOff(Canvas& c) {
    Body(c, Speaker(), Hex(0xaab4c4));
    // The two bars are joined first so that no outline is drawn across the middle of the cross.
    Body(c, Union(Capsule({0.22f, 0.28f}, {0.78f, -0.28f}, 0.09f), Capsule({0.22f, -0.28f}, {0.78f, 0.28f}, 0.09f)),
         kRed);
}

// Calm mode: a sleepy crescent moon. On, it glows golden among small stars;
// off, it is grey and alone, like the silenced speaker.
Shape Crescent() { return Subtract(Circle({-0.08f, 0}, 0.66f), Circle({0.22f, 0.2f}, 0.54f)); }

void CalmOn(Canvas& c) {
    Body(c, Crescent(), Hex(0xffd96b));
    Body(c, Star({0.5f, -0.22f}, 0.22f, 0.1f), Hex(0xfff6c8));
    Body(c, Star({0.3f, 0.55f}, 0.14f, 0.06f), Hex(0xfff6c8));
    Shine(c, {-0.45f, 0.15f}, 0.1f, 0.2f);
}

void CalmOff(Canvas& c) {
    Body(c, Crescent(), Hex(0xaab4c4));
    // The shine is weaker than the default, 0.3 against 0.55, to suit the grey moon.
    Shine(c, {-0.45f, 0.15f}, 0.1f, 0.2f, 0.3f);
}

void Play(Canvas& c) {
    Body(c, Grow(Polygon({{-0.42f, 0.62f}, {0.66f, 0}, {-0.42f, -0.62f}}), 0.14f), kGreen);
    Shine(c, {-0.25f, 0.3f}, 0.18f, 0.22f);
}

void Coin(Canvas& c) {
    Body(c, Circle({0, 0}, 0.86f), kGold);
    // Filled without an outline, so the band from 0.62 to 0.68 looks stamped into the coin rather
    // than laid on it.
    c.Fill(Ring({0, 0}, 0.68f, 0.06f), Darker(kGold, 0.18f));
    Body(c, Star({0, -0.02f}, 0.44f, 0.2f), Lighter(kGold, 0.35f));
    Shine(c, {-0.35f, 0.4f}, 0.3f, 0.16f, 0.7f);
}

void StarIcon(Canvas& c) {
    Body(c, Star({0, -0.04f}, 0.92f, 0.42f), kYellow);
    Shine(c, {-0.2f, 0.2f}, 0.2f, 0.12f, 0.7f);
}

void Close(Canvas& c) {
    Body(c, Circle({0, 0}, 0.82f), kRed);
    Body(c, Union(Capsule({-0.34f, 0.34f}, {0.34f, -0.34f}, 0.12f), Capsule({-0.34f, -0.34f}, {0.34f, 0.34f}, 0.12f)),
         kWhite);
}

// Start again: an arrow running round anticlockwise, its head at the top.
void Reset(Canvas& c) {
    // The polygon cuts a wedge out of the ring between about 14 and 84 degrees. Its outer corners
    // lie beyond the radius of 0.66, so the cut goes right through the band.
    Shape ring = Subtract(Ring({0, 0}, 0.66f, 0.22f), Polygon({{0, 0}, {0.1f, 1}, {1, 1}, {1, 0.25f}}));
    // The head's tip is at y 0.55, the middle of the ring's band (0.44 to 0.66), and its base
    // overlaps the ring's upper end.
    Shape head = Grow(Polygon({{-0.14f, 0.86f}, {0.28f, 0.55f}, {-0.14f, 0.2f}}), 0.05f);
    Body(c, Union(ring, head), kTeal);
    Shine(c, {-0.35f, 0.3f}, 0.2f, 0.1f);
}

// The legs sit at x 0.365, the ring's outer radius 0.44 less half its thickness of 0.15. The cut
// ends at y -0.2 + 0.4 = 0.2, the same height as the top of the gold body, so the shackle meets
// the body there. Move these numbers together.
void Lock(Canvas& c) {
    Body(c,
         Subtract(Union(Ring({0, 0.28f}, 0.44f, 0.15f), Capsule({-0.365f, 0.28f}, {-0.365f, -0.1f}, 0.075f)),
                  RoundRect({0, -0.2f}, 0.7f, 0.4f, 0.1f)),
         kSilver);
    Body(c, Capsule({0.365f, 0.28f}, {0.365f, -0.1f}, 0.075f), kSilver);
    Body(c, RoundRect({0, -0.32f}, 0.66f, 0.52f, 0.16f), kGold);
    c.Fill(Union(Circle({0, -0.22f}, 0.12f),
                 Polygon({{-0.06f, -0.24f}, {0.06f, -0.24f}, {0.09f, -0.55f}, {-0.09f, -0.55f}})),
           OutlineOf(kGold));
    Shine(c, {-0.3f, -0.05f}, 0.2f, 0.1f);
}

// The level bar: a frame with a dark trough; the fill sprite sits in the trough
// and the UI shows as much of it as the player has earned.
constexpr float kBarHalfWidth = 3.78f, kBarHalfHeight = 0.5f;

void LevelBarFrame(Canvas& c) {
    c.Draw(RoundRect({0, 0}, 3.9f, 0.64f, 0.64f), Shaded(kWhite, {0, 0}, 3.9f), kInk, kLine);
    // The trough is 0.02 larger than the bar on each side and the fill 0.02 smaller, which leaves
    // a dark rim of 0.04 around a full bar.
    c.Fill(RoundRect({0, 0}, kBarHalfWidth + 0.02f, kBarHalfHeight + 0.02f, kBarHalfHeight), Hex(0x5b4a78));
    c.Soft(RoundRect({0, 0.3f}, kBarHalfWidth, 0.2f, 0.2f), Color{0, 0, 0, 0.25f}, 0.2f);
}

void LevelBarFill(Canvas& c) {
    Shape bar = RoundRect({0, 0}, kBarHalfWidth - 0.02f, kBarHalfHeight - 0.02f, kBarHalfHeight - 0.02f);
    // The stripe test adds 100 because fmod keeps the sign of its first argument; without it the
    // pattern would break where x - y is negative.
    c.Fill(bar, [](Vector2 p, float d) {
        Color base = Color::Lerp(Hex(0x7be05a), Hex(0xffd23f), (p.x + kBarHalfWidth) / (2 * kBarHalfWidth));
        // Soft diagonal stripes make the bar look like candy.
        float stripe = std::fmod(p.x - p.y + 100.0f, 0.7f) < 0.35f ? 0.08f : 0;
        Color c = Lighter(base, stripe);
        // `d` is negative inside the shape, so the darkening is 0.15 at the edge, 0.075 at a depth
        // of 0.06 and nothing from 0.12 inwards.
        return Darker(c, Mathf::Clamp01(1 + d / 0.12f) * 0.15f);
    });
    c.Soft(RoundRect({0, 0.2f}, kBarHalfWidth - 0.25f, 0.1f, 0.1f), Color{1, 1, 1, 0.6f}, 0.1f);
}

// The gallery's empty picture: a white card with a pale, smiling silhouette and a little camera.
void NoPhotoFrame(Canvas& c) {
    c.Draw(RoundRect({0, 0}, 2.36f, 2.86f, 0.25f), Shaded(kWhite, {0, 0}, 2.8f, 0.08f), kInk, kLine);
    Shape inside = RoundRect({0, 0.3f}, 2.0f, 2.2f, 0.12f);
    c.Fill(inside, [](Vector2 p, float) { return Color::Lerp(Hex(0xcfeeff), Hex(0xa6dcfb), (1.8f - p.y) / 4); });
    Color ghost = Hex(0xe9f7ff);
    // The ellipse is centred on the window's lower edge, 0.3 - 2.2 = -1.9, so clipping leaves its
    // upper half as shoulders.
    c.Fill(Intersect(Ellipse({0, -1.9f}, 1.5f, 0.9f), inside), ghost);
    c.Fill(Circle({0, 0.75f}, 0.85f), ghost);
    Color face = Hex(0x9fcbe6);
    for (float x : {-0.3f, 0.3f}) c.Fill(Circle({x, 0.9f}, 0.1f), face);
    std::vector<Vector2> smile;
    for (int i = 0; i <= 10; ++i) {
        // Angles from 200 to 340 degrees have a negative sine, so the arc hangs below its centre
        // and curves as a smile.
        float a = Mathf::Lerp(200, 340, float(i) / 10) * Mathf::Deg2Rad;
        smile.push_back({std::cos(a) * 0.38f, 0.62f + std::sin(a) * 0.28f});
    }
    c.Fill(Stroke(smile, 0.09f), face);
    // A small camera badge in the corner of the card.
    Vector2 o{1.55f, -2.25f};
    // Positions go through `at`, but sizes must be multiplied by `s` by hand; the outline keeps
    // its full width.
    float s = 0.55f;
    auto at = [&](Vector2 p) { return o + p * s; };
    Body(c, RoundRect(at({0, 0}), 0.86f * s, 0.58f * s, 0.2f * s), kPink);
    Body(c, Circle(at({0, -0.03f}), 0.4f * s), kSilver);
    Body(c, Circle(at({0, -0.03f}), 0.26f * s), Hex(0x334a8c));
}

}  // namespace

namespace ui {

// Sprites with a box of their own keep the default 64 pixels per unit, so the 4 by 2 pill comes to
// 256 by 128 pixels. A painter is reached only through its entry here.
std::vector<Sprite> ScreenSprites() {
    return {
        Icon("button_round", RoundButton),
        {"button_pill", {-2, -1, 2, 1}, PillButton},
        Icon("back", Back),
        Icon("camera", Camera),
        Icon("gallery", Gallery),
        Icon("settings", Settings),
        Icon("sound_on", SoundOn),
        Icon("sound_off", SoundOff),
        Icon("calm_on", CalmOn),
        Icon("calm_off", CalmOff),
        Icon("play", Play),
        Icon("coin", Coin),
        Icon("star", StarIcon),
        Icon("close", Close),
        Icon("lock", Lock),
        Icon("reset", Reset),
        {"levelbar_frame", {-4, -0.75f, 4, 0.75f}, LevelBarFrame},
        {"levelbar_fill", {-kBarHalfWidth, -kBarHalfHeight, kBarHalfWidth, kBarHalfHeight}, LevelBarFill},
        {"no_photo_frame", {-2.5f, -3, 2.5f, 3}, NoPhotoFrame},
    };
}

}  // namespace ui

namespace {

std::vector<ui::Sprite> AllSprites() {
    std::vector<ui::Sprite> all = ui::ScreenSprites();
    // The returned list lives until the loop ends, so its sprites can be moved out instead of
    // copied.
    for (ui::Sprite& s : ui::ToolSprites()) all.push_back(std::move(s));
    for (ui::Sprite& s : ui::PhotoSprites()) all.push_back(std::move(s));
    for (ui::Sprite& s : ui::HistorySprites()) all.push_back(std::move(s));
    return all;
}

}  // namespace

std::vector<std::string> UiSpriteNames() {
    std::vector<std::string> names;
    for (const ui::Sprite& s : AllSprites()) names.push_back(s.name);
    return names;
}

// The first sprite with a matching name wins, so a duplicate name later in the list would never be
// painted.
engine::Texture PaintUiSprite(const std::string& name) {
    for (const ui::Sprite& s : AllSprites())
        if (s.name == name) {
            Canvas canvas(s.box, s.pixelsPerUnit);
            s.paint(canvas);
            // The texture takes its size from the canvas, so the copy at (0, 0) fills it exactly.
            engine::Texture texture(name, canvas.Width(), canvas.Height());
            canvas.CopyInto(texture, 0, 0);
            return texture;
        }
    return {};
}

}  // namespace art
