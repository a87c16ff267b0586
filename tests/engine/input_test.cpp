// Input events queued between frames: edges per frame, taps spread over two
// frames, touches through their phases.
#include "engine/Input.h"

#include <gtest/gtest.h>

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// Both changes of the button are queued before the first frame. The release is held back for a
// frame of its own; applied together they would cancel out and the game would miss the tap.
TEST(Input, AQuickTapIsSeenDownThenUp) {
    Input in;
    in.QueueMouseMove({10, 20});
    in.QueueMouseButton(0, true);
    in.QueueMouseButton(0, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    // The move queued ahead of the press is applied in the same frame, so the press is seen at its
    // new place.
    EXPECT_EQ(in.MousePosition().x, 10);
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST(Input, KeysHaveEdgesToo) {
    Input in;
    in.QueueKey(KeyCode::Escape, true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
    // The edge lasts one frame, while the held state stays until the release is queued.
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    in.QueueKey(KeyCode::Escape, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
}

TEST(Input, TouchesGoThroughTheirPhasesOneChangeAFrame) {
    Input in;
    in.QueueTouch(7, TouchPhase::Began, {1, 1});
    // Held back behind Began, so the first frame still shows the touch at 1,1. The next one moves
    // it by (4 - 1, 5 - 1) = (3, 4).
    in.QueueTouch(7, TouchPhase::Moved, {4, 5});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, (engine::Vector2{1, 1}));
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (engine::Vector2{3, 4}));
    in.BeginFrame();
    // With nothing queued for it, a finger that is down stays in the list and does not move.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.QueueTouch(7, TouchPhase::Moved, {6, 5});
    in.QueueTouch(7, TouchPhase::Moved, {8, 5});
    // Both moves join into one step from x 4 to 8, but the end waits for the following frame. The
    // touch is then listed once as Ended before it goes.
    in.QueueTouch(7, TouchPhase::Ended, {8, 5});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (engine::Vector2{4, 0})) << "moves within a frame add up";
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    in.QueueTouch(3, TouchPhase::Moved, {0, 0});  // never went down
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    // An index past the touches gives an empty touch with finger 0.
    EXPECT_EQ(in.GetTouch(5).fingerId, 0);
}
