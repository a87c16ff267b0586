// The step list of one customer on its own: steps that change nothing are not
// steps, a new step after undo drops the ones ahead, the oldest steps go past
// the limit, and unchanged strands cost nothing in a step.
#include <gtest/gtest.h>

#include <memory>

#include "game/history/StyleHistory.h"

namespace {

using game::CustomerSnapshot;
using game::StrandState;
using game::StyleHistory;

// Drives StyleHistory with made-up snapshots and checks its position, its limit and its memory
// use. Outfit gives snapshots that differ in one number, enough for the undo and redo tests, while
// Head and Cut build full heads for the tests of sharing. The snapshot given to the constructor is
// the starting look and no step, so UpToCurrent returns one entry more than UndoDepth. Strands and
// their colours sit behind shared pointers to const, which lets many steps refer to the same
// record.
constexpr int kFullHead = 165;

// A strand of ten points and colours, as the salon's strands hold them.
std::shared_ptr<const StrandState> Strand(float length) {
    StrandState s;
    s.length = length;
    // All ten points get the same value, a tenth of the length downwards: length 5 gives y = -0.5.
    s.controlPoints.assign(10, {0, -length / 10, 0});
    const std::vector<engine::Color> black(10, engine::Color::Black());
    s.colours =
        std::make_shared<const game::StrandColours>(game::StrandColours{black, black, black, black, black, black});
    return std::make_shared<const StrandState>(std::move(s));
}

CustomerSnapshot Head() {
    CustomerSnapshot s;
    // Each call makes a new record, so two heads are equal in content but share no pointers.
    for (int i = 0; i < kFullHead; ++i) s.strands.push_back(Strand(5));
    return s;
}

// The previous look with `count` strands from `first` on cut to `length`; the rest shared.
CustomerSnapshot Cut(const CustomerSnapshot& from, int first, int count, float length) {
    CustomerSnapshot s = from;
    // The index wraps round the head: first 161 with count 12 cuts strands 161 to 164 and then 0
    // to 7.
    for (int i = first; i < first + count; ++i) s.strands[static_cast<std::size_t>(i % kFullHead)] = Strand(length);
    return s;
}

CustomerSnapshot Outfit(int n) {
    CustomerSnapshot s;
    s.outfit = n;
    return s;
}

TEST(StyleHistory, AStepThatChangesNothingIsNoStep) {
    StyleHistory history(Outfit(1), 0);
    EXPECT_FALSE(history.Commit(Outfit(1), 1));
    EXPECT_TRUE(history.Commit(Outfit(2), 2));
    EXPECT_EQ(history.UndoDepth(), 1u);
    EXPECT_EQ(history.Current().outfit, 2);
}

TEST(StyleHistory, UndoAndRedoWalkTheStepsAndStopAtTheEnds) {
    StyleHistory history(Outfit(0), 0);
    for (int i = 1; i <= 3; ++i) history.Commit(Outfit(i), i);
    EXPECT_EQ(history.Undo()->outfit, 2);
    EXPECT_EQ(history.Undo()->outfit, 1);
    EXPECT_EQ(history.Undo()->outfit, 0);
    // At the first entry Undo returns null and stays there, so all three steps can still be
    // redone.
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(history.RedoDepth(), 3u);
    EXPECT_EQ(history.Redo()->outfit, 1);
    EXPECT_EQ(history.Redo()->outfit, 2);
    EXPECT_EQ(history.Redo()->outfit, 3);
    EXPECT_EQ(history.Redo(), nullptr);
}

TEST(StyleHistory, ANewStepAfterUndoDropsTheStepsAhead) {
    StyleHistory history(Outfit(0), 0);
    for (int i = 1; i <= 3; ++i) history.Commit(Outfit(i), i);
    // Two undos lead back to outfit 1. Committing 7 then leaves 0, 1, 7: two steps to undo and
    // none to redo.
    history.Undo();
    history.Undo();
    ASSERT_TRUE(history.Commit(Outfit(7), 4));
    EXPECT_EQ(history.RedoDepth(), 0u);
    EXPECT_EQ(history.UndoDepth(), 2u);
    EXPECT_EQ(history.Redo(), nullptr);
    EXPECT_EQ(history.Undo()->outfit, 1);
}

TEST(StyleHistory, AmendReplacesTheCurrentStepAndKeepsTheOnesAhead) {
    StyleHistory history(Outfit(0), 0);
    history.Commit(Outfit(1), 1);
    history.Commit(Outfit(2), 2);
    history.Undo();
    // The list is now 0, 5, 2 with the position on 5, so redo reaches 2 and undo comes back to 5.
    history.Amend(Outfit(5));
    EXPECT_EQ(history.Current().outfit, 5);
    EXPECT_EQ(history.Redo()->outfit, 2);
    EXPECT_EQ(history.Undo()->outfit, 5);
}

TEST(StyleHistory, KeepsTheNewestStepsPastTheLimit) {
    StyleHistory history(Outfit(0), 0);
    const int steps = static_cast<int>(StyleHistory::kMaxSteps) + 50;
    for (int i = 1; i <= steps; ++i) history.Commit(Outfit(i), i);
    EXPECT_EQ(history.UndoDepth(), StyleHistory::kMaxSteps);
    const std::vector<const StyleHistory::Entry*> kept = history.UpToCurrent();
    // With 50 steps too many, the oldest entry kept is outfit 50, which has become the look that
    // undo ends at.
    EXPECT_EQ(kept.front()->snapshot.outfit, steps - static_cast<int>(StyleHistory::kMaxSteps));
    EXPECT_EQ(kept.back()->snapshot.outfit, steps);
    EXPECT_EQ(kept.back()->time, steps);
}

TEST(StyleHistory, AHundredStepsOfAFullHeadShareTheirUnchangedStrands) {
    StyleHistory history(Head(), 0);
    const std::size_t oneHead = history.Bytes();
    // Lengths run from 4.0 down to 3.01, so every cut differs from the strand it replaces and
    // every commit is a real step.
    for (int step = 0; step < 100; ++step)
        ASSERT_TRUE(history.Commit(Cut(history.Current(), step * 7, 12, 4.0f - step * 0.01f), step));
    // 100 steps of 12 strands make 1200 new records, about 7.3 heads on top of the first one.
    // Whole copies would make 101 heads.
    const std::size_t bytes = history.Bytes();
    EXPECT_LT(bytes, 10u * 1024 * 1024);
    // Twelve new strands a step, not a whole head.
    EXPECT_LT(bytes, oneHead * 12);
    EXPECT_EQ(history.UpToCurrent().size(), 101u);
}

TEST(StyleHistory, AStepThatOnlyReshapesStrandsSharesTheirColours) {
    StyleHistory history(Head(), 0);
    const std::size_t before = history.Bytes();
    CustomerSnapshot reshaped = history.Current();
    for (auto& strand : reshaped.strands) {
        // Copies the record but only the pointer to its colours, so the new strand refers to the
        // old colour sets.
        StrandState shorter = *strand;
        shorter.length = 3;
        strand = std::make_shared<const StrandState>(std::move(shorter));
    }
    ASSERT_TRUE(history.Commit(std::move(reshaped), 1));
    const std::size_t colours = history.Current().strands[0]->colours->Bytes();
    EXPECT_LT(history.Bytes() - before, kFullHead * colours) << "no colour copied";
}

TEST(StyleHistory, EqualSnapshotsCompareByStrandContentNotByRecord) {
    CustomerSnapshot a = Head(), b = Head();
    EXPECT_TRUE(a == b);
    b.strands[40] = Strand(4);
    EXPECT_FALSE(a == b);
    // Now both hold the same strand pointers, and the added accessory is the one difference left.
    b = a;
    b.accessories.emplace_back();
    EXPECT_FALSE(a == b);
}

}  // namespace
