// The icons of the editing screen's history buttons: take a step back, take it
// again, the customer before and after, and the time-lapse of the makeover
// played and kept.
#include "tools/art/UiIcon.h"

namespace art::ui {

namespace {

// A curved arrow whose head points left: the way back. Mirrored, the way forward.
std::vector<Vector2> ArrowPath() { return Bezier({-0.45f, 0.25f}, {0.2f, 0.75f}, {0.9f, 0.3f}, {0.55f, -0.55f}); }
std::vector<Vector2> ArrowHead() { return {{-0.85f, 0.3f}, {-0.3f, 0.72f}, {-0.22f, -0.05f}}; }

void CurvedArrow(Canvas& c, bool forward) {
    std::vector<Vector2> path = ArrowPath(), head = ArrowHead();
    if (forward) {
        path = Mirrored(path);
        head = Mirrored(head);
    }
    Body(c, Union(Stroke(path, 0.17f), Grow(Polygon(head), 0.06f)), kSky);
    Shine(c, {forward ? 0.2f : -0.2f, 0.45f}, 0.25f, 0.07f);
}

void Undo(Canvas& c) { CurvedArrow(c, false); }
void Redo(Canvas& c) { CurvedArrow(c, true); }

// Two halves of a face's outline: plain on the left, a star on the right.
void BeforeAfter(Canvas& c) {
    Body(c, RoundRect({-0.45f, 0}, 0.4f, 0.75f, 0.12f), kSilver);
    Body(c, RoundRect({0.45f, 0}, 0.4f, 0.75f, 0.12f), kPink);
    c.Fill(Capsule({0, -0.85f}, {0, 0.85f}, 0.05f), kInk);
    Body(c, Star({0.45f, 0.05f}, 0.3f, 0.13f), kYellow);
    Shine(c, {-0.55f, 0.45f}, 0.15f, 0.1f);
}

// A clock face with a play triangle.
void TimeLapse(Canvas& c) {
    Body(c, Circle({0, 0}, 0.85f), kWhite);
    c.Fill(Ring({0, 0}, 0.85f, 0.1f), kPurple);
    Body(c, Grow(Polygon({{-0.25f, 0.42f}, {0.45f, 0}, {-0.25f, -0.42f}}), 0.05f), kPurple);
    Shine(c, {-0.35f, 0.45f}, 0.2f, 0.08f);
}

// A strip of film with a downward arrow: the time-lapse kept in the gallery.
void TimeLapseSave(Canvas& c) {
    Body(c, RoundRect({0, 0.25f}, 0.8f, 0.45f, 0.1f), kPurple);
    for (float x : {-0.55f, -0.2f, 0.15f, 0.5f}) {
        c.Fill(RoundRect({x, 0.58f}, 0.08f, 0.06f, 0.03f), kWhite);
        c.Fill(RoundRect({x, -0.08f}, 0.08f, 0.06f, 0.03f), kWhite);
    }
    Body(c, Grow(Polygon({{-0.3f, -0.35f}, {0.3f, -0.35f}, {0, -0.85f}}), 0.05f), kGreen);
    Shine(c, {-0.4f, 0.4f}, 0.25f, 0.07f);
}

}  // namespace

std::vector<Sprite> HistorySprites() {
    return {Icon("undo", Undo), Icon("redo", Redo), Icon("before_after", BeforeAfter), Icon("time_lapse", TimeLapse),
            Icon("time_lapse_save", TimeLapseSave)};
}

}  // namespace art::ui
