// The history around the play flow: leaving and continuing keeps a customer's
// steps and saves the current style; another customer has its own history; the
// before view shows the customer as it sat down; the time-lapse shows every step
// in order and gives the current style back.
#include <gtest/gtest.h>

#include <vector>

#include "content/history/HistoryWorld.h"
#include "game/core/GameState.h"

namespace {

using historytest::HistoryWorld;
using historytest::SameLook;

void Cut(HistoryWorld& w) {
    w.Stroke([](game::toolSelector& s) { s.SelectScissor(); });
}

// Waits until the way out is over, so that the next press finds the menu and not the salon.
void Leave(HistoryWorld& w) {
    w.Press("GameCanvas/Back");
    w.t.StepSeconds(dresstest::kLeaveSeconds);
}

// Waits for the customer to sit and then for the hair to settle, because a look captured while
// strands still sag would not compare equal to a later one.
void Continue(HistoryWorld& w) {
    w.Press("MainUI/LoadLast");
    w.t.StepSeconds(dresstest::kSeatSeconds + historytest::kSettleSeconds);
}

// A coarser measure than SameLook: it tells how much of the hair has been cut without asking that
// every strand lies exactly as it did before the visit.
int CutStrands(const game::CustomerSnapshot& look) {
    int cut = 0;
    for (const auto& strand : look.strands) cut += strand->isCut;
    return cut;
}

TEST(HistoryFlow, LeavingAndContinuingKeepsTheStepsAndTheSavedStyleIsTheCurrentOne) {
    HistoryWorld w;
    const game::CustomerSnapshot seated = w.Look();
    Cut(w);
    Cut(w);
    // Leaves one step on each side, the first cut to undo and the second to redo, so the visit has
    // to keep both directions.
    w.Press("GameCanvas/Undo");
    const game::CustomerSnapshot current = w.Look();
    Leave(w);
    Continue(w);

    EXPECT_EQ(w.Recorder().UndoDepth(), 1u);
    EXPECT_EQ(w.Recorder().RedoDepth(), 1u);
    EXPECT_EQ(CutStrands(w.Look()), CutStrands(current)) << "the style saved was the one after the undo";
    w.Press("GameCanvas/Undo");
    EXPECT_TRUE(SameLook(w.Look(), seated));
    w.Press("GameCanvas/Redo");
    // The first redo brings back the first cut, the second the cut that was already undone before
    // leaving. Only with the latter does the count rise above the one saved.
    w.Press("GameCanvas/Redo");
    EXPECT_GT(CutStrands(w.Look()), CutStrands(current)) << "the second cut comes back after the visit";
}

TEST(HistoryFlow, AnotherCustomerStartsItsOwnHistoryAndTheFirstKeepsItsSteps) {
    HistoryWorld w;
    Cut(w);
    Leave(w);
    w.Seat(3);
    w.t.StepSeconds(historytest::kSettleSeconds);
    EXPECT_EQ(w.Recorder().UndoDepth(), 0u);
    EXPECT_EQ(game::GameState::Snapshot(w.t.scene)["customer"], 3);
    Leave(w);
    // Goes through the customer's card this time, not the menu's continue button, so this way in
    // has to find the stored steps as well.
    w.Press("MainUI/Play");
    w.Press("CharacterSelectorUI/Scroll/Content/Customer6");
    w.t.StepSeconds(dresstest::kSeatSeconds + historytest::kSettleSeconds);
    EXPECT_EQ(w.Recorder().UndoDepth(), 1u) << "the card of a customer with a style continues it";
}

TEST(HistoryFlow, HoldingBeforeShowsTheSeatedLookAndLettingGoTheCurrentOne) {
    HistoryWorld w;
    const game::CustomerSnapshot seated = w.Look();
    Cut(w);
    w.PutOn("Hats", w.Customer().accessorySlotHair);
    w.t.StepSeconds(1);
    const game::CustomerSnapshot current = w.Look();

    auto& input = w.t.app.input;
    const auto rect = w.t.scene.Find("GameCanvas/Before")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // The button is held by raw mouse input, because the before view lasts only while the mouse is
    // down and has to be looked at in between.
    input.QueueMouseMove(rect.Center());
    input.QueueMouseButton(0, true);
    w.t.Step(3);
    EXPECT_TRUE(w.Recorder().ShowingBefore());
    EXPECT_TRUE(SameLook(w.Look(), seated));
    input.QueueMouseButton(0, false);
    w.t.Step(3);
    EXPECT_FALSE(w.Recorder().ShowingBefore());
    EXPECT_TRUE(SameLook(w.Look(), current));
    EXPECT_EQ(w.Recorder().UndoDepth(), 2u) << "looking is no step";
}

TEST(HistoryFlow, TheTimeLapseShowsEveryStepOnceInOrderThenTheCurrentLook) {
    HistoryWorld w;
    std::vector<game::CustomerSnapshot> steps{w.Look()};
    Cut(w);
    steps.push_back(w.Look());
    w.Stroke([](game::toolSelector& s) { s.SelectHairColor(9); });
    steps.push_back(w.Look());
    w.PutOn("Hats", w.Customer().accessorySlotHair);
    w.t.StepSeconds(1);
    steps.push_back(w.Look());

    w.Press("GameCanvas/TimeLapse");
    ASSERT_TRUE(w.Recorder().PlayingTimeLapse());
    std::vector<std::size_t> shown;
    // 720 frames are twelve seconds at sixty a second, which leaves some room above the ten
    // seconds the play should take.
    for (int frame = 0; frame < 60 * 12 && w.Recorder().PlayingTimeLapse(); ++frame) {
        const game::CustomerSnapshot now = w.Look();
        // Notes the index of a step when its look appears and not again while it stays, so a look
        // held for many frames counts once. Going back to an earlier look would add its index
        // again and fail the comparison below. Frames that match no step are passed over.
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (SameLook(now, steps[i]) && (shown.empty() || shown.back() != i)) shown.push_back(i);
        w.t.Step();
    }
    EXPECT_FALSE(w.Recorder().PlayingTimeLapse()) << "about ten seconds";
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(SameLook(w.Look(), steps.back()));
    EXPECT_EQ(w.Recorder().UndoDepth(), 3u);
}

}  // namespace
