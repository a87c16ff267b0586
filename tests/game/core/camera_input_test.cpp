// Dragging the salon camera sideways (gently in calm mode) and pinch-scaling
// with two fingers.
#include <gtest/gtest.h>

#include "game/core/CalmMode.h"
#include "game/core/CameraScroll.h"
#include "game/core/PinchScale.h"
#include "support/Near.h"
#include "support/TestScene.h"

using engine::TouchPhase;
using testsupport::ExpectNear;

namespace {

// The tests queue mouse or touch input, step a frame and compare the resulting transform. While a
// drag is on, CameraScroll moves the camera against the pointer by the frame's pointer move times
// the speed. PinchScale notes the distance between two fingers and the current scale when a finger
// goes down, then multiplies that noted scale by the ratio of the new distance to the first. In
// both, an earlier frame sets the starting point that the tested move is measured from.
struct ScrollCase {
    const char* name;
    engine::Vector3 start;
    bool dragging;
    float mouseDeltaX;
    engine::Vector3 after;
};

class CameraScrollFrame : public testing::TestWithParam<ScrollCase> {};

// Bounds -5..5 at speed 0.5: the bound is enforced first, then the frame's move.
TEST_P(CameraScrollFrame, ClampsThenMoves) {
    const ScrollCase& c = GetParam();
    testsupport::TestScene t;
    engine::SceneObject& cam = t.scene.CreateObject("Camera");
    auto& scroll = t.scene.CreateObject("DragArea").AddComponent<game::CameraScroll>();
    scroll.camera = cam;
    scroll.minX = -5;
    scroll.maxX = 5;
    scroll.speed = 0.5f;
    // This step gives the mouse a known place, so the next move differs from it by exactly
    // mouseDeltaX. The camera is positioned afterwards, so this frame cannot disturb its start.
    t.app.input.QueueMouseMove({400, 300});
    t.Step();

    cam.transform.SetPosition(c.start);
    if (c.dragging) scroll.Drag();
    t.app.input.QueueMouseMove({400 + c.mouseDeltaX, 300});
    t.Step();
    ExpectNear(cam.transform.Position(), c.after);
    // posX keeps the x from before the clamp and the move: starting at 6 it stays 6, though the
    // camera is put back to 5.
    EXPECT_FLOAT_EQ(scroll.posX, c.start.x);
}

// In the last case 6 is clamped to 5, then a pointer move of -4 at speed 0.5 adds 2, giving 7: the
// move comes after the clamp, so a frame can end past a bound. Putting the camera back also sets y
// to 0 and z to -10, and being exactly on the bound is enough for that.
INSTANTIATE_TEST_SUITE_P(CameraScroll, CameraScrollFrame,
                         testing::Values(ScrollCase{"StillWithoutADrag", {1, 2, -10}, false, -40, {1, 2, -10}},
                                         ScrollCase{"MovesAgainstThePointer", {1, 2, -10}, true, -4, {3, 2, -10}},
                                         ScrollCase{"MayPassABoundForAFrame", {4, 0, -10}, true, -4, {6, 0, -10}},
                                         ScrollCase{"PastTheRightBoundIsPutBack", {6, 3, -7}, false, 0, {5, 0, -10}},
                                         ScrollCase{
                                             "OnTheLeftBoundIsPutThereAgain", {-5, 1, -10}, false, 0, {-5, 0, -10}},
                                         ScrollCase{"PutBackThenMoved", {6, 0, -10}, true, 2, {4, 0, -10}},
                                         ScrollCase{"PutBackThenPushedPastAgain", {6, 0, -10}, true, -4, {7, 0, -10}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera at the origin, dragged at speed 0.1 between wide bounds.
struct WideDrag {
    // The references below point into this scene, so it has to be declared first: it is then built
    // before them.
    testsupport::TestScene t;
    engine::SceneObject& cam = t.scene.CreateObject("Camera");
    game::CameraScroll& scroll = t.scene.CreateObject("DragArea").AddComponent<game::CameraScroll>();

    WideDrag() {
        cam.transform.SetPosition({0, 0, -10});
        scroll.camera = cam;
        scroll.minX = -50;
        scroll.maxX = 50;
        scroll.speed = 0.1f;
        scroll.Drag();
    }
};

TEST(CameraScroll, FollowsTheFirstFingerAndStopsWhenTheDragEnds) {
    WideDrag w;
    auto& [t, cam, scroll] = w;
    t.app.input.QueueTouch(1, TouchPhase::Began, {500, 300});
    t.Step();
    // The finger moves 30 to the right, which at speed 0.1 takes the camera 3 to the left.
    t.app.input.QueueTouch(1, TouchPhase::Moved, {530, 300});
    t.Step();
    EXPECT_NEAR(cam.transform.Position().x, -3, 1e-4f);
    scroll.EndDrag();
    // Another 70 to the right would bring the camera to -10 if the drag still counted.
    t.app.input.QueueTouch(1, TouchPhase::Moved, {600, 300});
    t.Step();
    EXPECT_NEAR(cam.transform.Position().x, -3, 1e-4f);
}

TEST(CameraScroll, InCalmModeAFlickMovesTheCameraGentlyAndASlowDragAsBefore) {
    for (bool calm : {false, true}) {
        WideDrag w;
        auto& [t, cam, scroll] = w;
        t.app.Prefs().SetInt(game::CalmMode::kPreferenceKey, calm ? 1 : 0);
        t.app.input.QueueMouseMove({500, 300});
        t.Step();
        // Half a pixel to the left gives 0.5 * 0.1 = 0.05 to the right, too little for the calm
        // limit to matter.
        t.app.input.QueueMouseMove({499.5f, 300});
        t.Step();
        EXPECT_NEAR(cam.transform.Position().x, 0.05f, 1e-4f) << "a slow drag, calm " << calm;
        t.app.input.QueueMouseMove({299.5f, 300});
        t.Step();
        // The flick covers 200 pixels, which is 20 units at speed 0.1. In calm mode one frame
        // moves the camera by no more than kCalmSpeed times the frame's length.
        const float flick = calm ? game::CameraScroll::kCalmSpeed * testsupport::TestScene::kFrame : 20;
        EXPECT_NEAR(cam.transform.Position().x, 0.05f + flick, 1e-4f) << "a flick, calm " << calm;
    }
}

class Pinch : public testing::Test {
protected:
    Pinch() : pinch(t.scene.CreateObject("Photo").AddComponent<game::PinchScale>()) {
        pinch.GetTransform().SetLocalScale({2, 2, 1});
    }
    // A finger not listed stays down where it was, so a test names only the fingers that change in
    // the frame.
    void Frame(std::initializer_list<engine::Touch> touches) {
        for (const engine::Touch& touch : touches) t.app.input.QueueTouch(touch.fingerId, touch.phase, touch.position);
        t.Step();
    }
    engine::Vector3 Scale() const { return pinch.GetTransform().LocalScale(); }

    // Members are built in declaration order, and the constructor makes pinch from this scene, so
    // t has to stay above it.
    testsupport::TestScene t;
    game::PinchScale& pinch;
};

TEST_F(Pinch, ScalesByTheRatioOfTheFingersDistances) {
    Frame({{1, {100, 100}, {}, TouchPhase::Began}, {2, {200, 100}, {}, TouchPhase::Began}});
    EXPECT_FLOAT_EQ(pinch.initialDistance, 100);
    ExpectNear(pinch.initialScale, {2, 2, 1});
    // The distance grows from 100 to 150, a ratio of 1.5, which turns (2, 2, 1) into (3, 3, 1.5).
    Frame({{2, {250, 100}, {}, TouchPhase::Moved}});
    ExpectNear(Scale(), {3, 3, 1.5f});
    // The distance is now 50, so half the starting 2 gives 1; half the last scale would give 1.5.
    Frame({{1, {150, 100}, {}, TouchPhase::Moved}, {2, {200, 100}, {}, TouchPhase::Moved}});
    {
        SCOPED_TRACE("from the starting scale, not the last one");
        ExpectNear(Scale(), {1, 1, 0.5f});
    }
}

TEST_F(Pinch, AFingerThatGoesDownLaterStartsAFreshPinch) {
    Frame({{1, {100, 100}, {}, TouchPhase::Began}});
    {
        SCOPED_TRACE("one finger does nothing");
        ExpectNear(Scale(), {2, 2, 1});
    }
    Frame({{2, {100, 300}, {}, TouchPhase::Began}});
    EXPECT_FLOAT_EQ(pinch.initialDistance, 200);
    // The distance doubles from 200 to 400, and so does each axis of the scale.
    Frame({{2, {100, 500}, {}, TouchPhase::Moved}});
    ExpectNear(Scale(), {4, 4, 2});
}

TEST_F(Pinch, IgnoresFramesWithAnEndingFingerOrAThirdOne) {
    Frame({{1, {100, 100}, {}, TouchPhase::Began}, {2, {200, 100}, {}, TouchPhase::Began}});
    // The distance would be 200 here, so counting this frame would double the scale.
    Frame({{2, {300, 100}, {}, TouchPhase::Ended}});
    {
        SCOPED_TRACE("the frame a finger lifts");
        ExpectNear(Scale(), {2, 2, 1});
    }
    Frame({{2, {300, 100}, {}, TouchPhase::Began}});
    Frame({{3, {900, 100}, {}, TouchPhase::Began}});
    // Finger 2 came back at distance 200 and now stands at 300; without the third finger the scale
    // would grow by half.
    Frame({{2, {400, 100}, {}, TouchPhase::Moved}});
    {
        SCOPED_TRACE("three fingers");
        ExpectNear(Scale(), {2, 2, 1});
    }
}

TEST_F(Pinch, FingersDownOnOneSpotGiveNoScale) {
    // The starting distance is zero and a ratio would divide by it, so the later move has to leave
    // the scale as it was.
    Frame({{1, {100, 100}, {}, TouchPhase::Began}, {2, {100, 100}, {}, TouchPhase::Began}});
    Frame({{2, {200, 100}, {}, TouchPhase::Moved}});
    ExpectNear(Scale(), {2, 2, 1});
}

}  // namespace
