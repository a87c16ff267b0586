// The fit of the game's 1280x720 screen into windows of every shape and pixel
// density, and pointer positions taken back through it.
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

#include "support/Near.h"

using engine::Letterbox;
using engine::Vector2;

namespace {

// Checks the two directions of the letterbox for one fixed screen. Fit turns a window's pixel size
// into the centred area the screen covers, and ToScreen takes a pointer position back through such
// an area to screen units. Window points count down from the top and screen units up from the
// bottom, so the mapping also flips y. Contains then tells a point on the screen from one on a
// bar.
constexpr Letterbox kGame{1280, 720};

TEST(Letterbox, FitsTheScreenCentredWithItsProportions) {
    struct Case {
        int width, height;
        Letterbox::Area expected;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},    // the authored size
        {1920, 1080, {0, 0, 1920, 1080}},  // larger, same shape
        {640, 360, {0, 0, 640, 360}},      // smaller, same shape
        {1000, 800, {0, 118, 1000, 563}},  // taller: bars above and below (562.5 rounds up)
        {1600, 600, {266, 0, 1067, 600}},  // wider: bars left and right
        {720, 1280, {0, 437, 720, 405}},   // a portrait window
        {1281, 720, {0, 0, 1280, 720}},    // one pixel wider: a bar of one pixel on the right
        {1, 1, {0, 0, 1, 1}},              // never larger than the window
    };
    for (const Case& c : cases) {
        // The smaller of the two scales wins. For 1600x600 that is 600/720, so the width is
        // 1066.67, rounded to 1067; the 533 columns left over are halved and rounded down to 266.
        const Letterbox::Area area = kGame.Fit(c.width, c.height);
        EXPECT_EQ(area, c.expected) << c.width << "x" << c.height << ": " << area.x << "," << area.y << " "
                                    << area.width << "x" << area.height;
        // Rounding the size up must not push the area past the window's edge.
        EXPECT_LE(area.x + area.width, c.width);
        EXPECT_LE(area.y + area.height, c.height);
    }
    EXPECT_EQ(kGame.Fit(0, 720), Letterbox::Area{}) << "a window with no pixels shows nothing";
    EXPECT_EQ(kGame.Fit(1280, -5), Letterbox::Area{});
}

TEST(Letterbox, MapsWindowPointsOntoTheScreenAtAnySizeAndDensity) {
    struct Case {
        const char* what;
        Letterbox::Window window;
        Vector2 windowPoint, screenPoint;
        bool onScreen;
    } cases[] = {
        {"top left of the authored size", {1280, 720, 1280, 720}, {0, 0}, {0, 720}, true},
        {"centre of the authored size", {1280, 720, 1280, 720}, {640, 360}, {640, 360}, true},
        {"bottom right of a larger window", {1920, 1080, 1920, 1080}, {1919, 1079}, {1279.33f, 0.67f}, true},
        {"high DPI: points are half the pixels", {1280, 720, 2560, 1440}, {320, 180}, {320, 540}, true},
        {"high DPI in a tall window", {1000, 800, 2000, 1600}, {500, 400}, {640, 359.68f}, true},
        {"centre of a tall window", {1000, 800, 1000, 800}, {500, 400}, {640, 359.36f}, true},
        {"the bar above a tall window's screen", {1000, 800, 1000, 800}, {500, 50}, {640, 806.96f}, false},
        {"the bar below it", {1000, 800, 1000, 800}, {500, 790}, {640, -139.40f}, false},
        {"the bar left of a wide window's screen", {1600, 600, 1600, 600}, {100, 300}, {-199.14f, 360}, false},
        {"the bar right of it", {1600, 600, 1600, 600}, {1500, 300}, {1480.34f, 360}, false},
        {"the first row below the screen", {1000, 800, 1000, 800}, {500, 681}, {640, 0}, false},
        {"the last row of the screen", {1000, 800, 1000, 800}, {500, 680}, {640, 1.28f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Points are scaled to pixels first. In the high DPI tall window (500, 400) is pixel
        // (1000, 800), the area starts at row 237 and is 1125 high, so y is 720 - 563 * 720 / 1125
        // = 359.68.
        const Vector2 at = kGame.ToScreen(c.windowPoint, c.window);
        testsupport::ExpectNear(at, c.screenPoint, 0.01f);
        // The edges differ: y 720 is on the screen and y 0 is not, since window rows are counted
        // from the top.
        EXPECT_EQ(kGame.Contains(at), c.onScreen);
    }
}

TEST(Letterbox, AWindowWithNoSizeMapsEverythingOffTheScreen) {
    // The size in points and the size in pixels can each be zero while the other is not, and
    // neither may lead to a point on the screen.
    for (Letterbox::Window window :
         {Letterbox::Window{0, 0, 0, 0}, Letterbox::Window{1280, 720, 0, 0}, Letterbox::Window{0, 720, 1280, 720}}) {
        const Vector2 at = kGame.ToScreen({10, 10}, window);
        EXPECT_FALSE(kGame.Contains(at)) << at.x << "," << at.y;
    }
}

}  // namespace
