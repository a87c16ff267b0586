// The frame-time readout: never shown unless asked for, F3 shows and hides it,
// never in the way of a tap; its numbers: the frame time and the shares of the
// game step, the draw lists and the renderer, which always add up to 100.
#include <gtest/gtest.h>

#include "content/ui/FrameTimeOverlay.h"
#include "engine/ui/Text.h"
#include "support/TestScene.h"

namespace {

using content::FrameTimeOverlay;

// Builds the readout in a test scene and drives it by stepped frames and queued keys, while the
// test of the shares passes ready-made totals straight to Describe and needs no scene. Build steps
// one frame before it looks the overlay up, so the tests start from a scene that has already run.
// The overlay it returns belongs to that scene, so the scene must outlive the reference.
FrameTimeOverlay& Build(testsupport::TestScene& t, bool shown) {
    auto& root = content::BuildFrameTimeOverlay(t.scene, shown);
    t.Step();
    auto* overlay = root.GetComponentInChildren<FrameTimeOverlay>();
    EXPECT_NE(overlay, nullptr);
    return *overlay;
}

TEST(FrameTimeOverlay, IsHiddenUnlessAskedForAndF3ShowsAndHidesIt) {
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        testsupport::TestScene t;
        FrameTimeOverlay& overlay = Build(t, shown);
        // Passing true includes inactive objects, without which the text couldn't be found in the
        // round that starts hidden.
        auto* text = overlay.GetObject().GetComponentInChildren<engine::ui::Text>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(overlay.IsShown(), shown);
        EXPECT_EQ(text->IsActiveAndEnabled(), shown);
        std::vector<engine::ui::Graphic*> graphics;
        overlay.GetObject().GetComponentsInChildren(graphics, true);
        for (const engine::ui::Graphic* g : graphics)
            EXPECT_FALSE(g->raycastTarget) << "the readout never takes a tap meant for the game";
        // A full press and release must toggle once: if the release counted too, the overlay would
        // be back where it began.
        t.app.input.QueueKey(FrameTimeOverlay::kToggleKey, true);
        t.app.input.QueueKey(FrameTimeOverlay::kToggleKey, false);
        t.Step(2);
        EXPECT_EQ(overlay.IsShown(), !shown);
        EXPECT_EQ(text->IsActiveAndEnabled(), !shown);
    }
}

TEST(FrameTimeOverlay, ShowsTheFramesOfTheLastHalfSecond) {
    testsupport::TestScene t;
    FrameTimeOverlay& overlay = Build(t, true);
    auto* text = overlay.GetObject().GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    // The extra 0.05 s carries the clock past the refresh, so the text describes a finished
    // period: 30 frames of 1/60 s make half a second.
    t.StepSeconds(FrameTimeOverlay::kRefreshSeconds + 0.05f);
    // 60 fps of game time; no renderer in this scene, so all the work is the game's.
    EXPECT_NE(text->text.find("16.7 ms a frame (60 fps), 0 of 30 drawn"), std::string::npos) << text->text;
    EXPECT_NE(text->text.find("game 100%, draw lists 0%, renderer 0%"), std::string::npos) << text->text;
}

TEST(FrameTimeOverlay, SharesOfTheWorkAddUpToAHundred) {
    // Times are in seconds and only their ratio matters for the shares: 0.002, 0.001 and 0.007
    // total 0.010, giving 20, 10 and 70. Three equal times round to 33 each, and the missing point
    // goes to the game, hence 34. With no work at all the shares are all 0, the one case that
    // doesn't reach 100.
    struct Case {
        double game, drawList, renderer;
        const char* shares;
    } cases[] = {
        {0.002, 0.001, 0.007, "game 20%, draw lists 10%, renderer 70%"},
        {1, 1, 1, "game 34%, draw lists 33%, renderer 33%"},
        {0.001, 0, 0, "game 100%, draw lists 0%, renderer 0%"},
        {0.0004, 0.0001, 0.0495, "game 1%, draw lists 0%, renderer 99%"},
        {0, 0, 0, "game 0%, draw lists 0%, renderer 0%"},
    };
    for (const Case& c : cases) {
        // Ten frames in 10/60 s average 16.7 ms whatever the shares are, so the first half of the
        // line is the same for each case.
        FrameTimeOverlay::Totals totals{.frames = 10,
                                        .drawn = 4,
                                        .frameSeconds = 10 / 60.0,
                                        .gameSeconds = c.game,
                                        .drawListSeconds = c.drawList,
                                        .rendererSeconds = c.renderer};
        const std::string line = FrameTimeOverlay::Describe(totals);
        EXPECT_NE(line.find(c.shares), std::string::npos) << line;
        EXPECT_NE(line.find("16.7 ms a frame (60 fps), 4 of 10 drawn"), std::string::npos) << line;
    }
    // Zero frames have no average, so a message stands in for the numbers.
    EXPECT_EQ(FrameTimeOverlay::Describe({}), "no frames yet");
}

}  // namespace
