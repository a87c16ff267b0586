// The ring of cut pieces: filled inactive at start, handed out in turn, the oldest
// reused once all are out, and never a dead object.
#include <gtest/gtest.h>

#include "engine/Template.h"
#include "game/hair/HairPool.h"
#include "support/TestScene.h"

using game::HairPool;

namespace {

// Builds a pool of a chosen size, with or without a piece template, and watches which objects it
// hands out. The pool fills once, either at its start or at the first ActivateNext if that comes
// earlier, and then walks its slots in a ring. Pieces stay children of the pool, so the child
// count shows whether one was made needlessly. With no slots or no template the answer is null,
// which callers have to expect.
struct PoolWorld {
    testsupport::TestScene t;
    HairPool* pool = nullptr;

    explicit PoolWorld(int size, bool withTemplate = true) {
        engine::SceneObject& o = t.scene.CreateObject("HairPool");
        pool = &o.AddComponent<HairPool>();
        // Size and template are set before the first step, because the pool fills from them when
        // it starts.
        pool->poolSize = size;
        if (withTemplate) pool->refHair = engine::MakeTemplate("CutPiece", [](engine::SceneObject&) {});
    }
};

TEST(HairPool, StartsWithInactivePiecesUnderItself) {
    PoolWorld w(3);
    w.t.Step();
    ASSERT_EQ(w.pool->hairPool.size(), 3u);
    EXPECT_EQ(w.pool->GetTransform().ChildCount(), 3);
    for (const auto& piece : w.pool->hairPool) {
        ASSERT_TRUE(piece);
        EXPECT_FALSE(piece->ActiveSelf());
        EXPECT_EQ(piece->transform.Parent(), &w.pool->GetTransform());
    }
    EXPECT_EQ(HairPool::Instance(), w.pool);
}

TEST(HairPool, RingHandsOutPiecesInTurnAndReusesTheOldest) {
    PoolWorld w(3);
    w.t.Step();
    // With three slots the fourth request wraps to slot 0, although that piece is still active.
    const std::size_t order[] = {0, 1, 2, 0, 1};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject* piece = w.pool->ActivateNext();
        EXPECT_EQ(piece, w.pool->hairPool[order[i]].Get());
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->ActiveSelf());
    }
    // Five requests leave the next index at 5 mod 3 = 2.
    EXPECT_EQ(w.pool->poolIndex, 2);
    EXPECT_EQ(w.pool->GetTransform().ChildCount(), 3);
}

TEST(HairPool, AskedBeforeItStartsItFillsFirst) {
    PoolWorld w(2);
    engine::SceneObject* first = w.pool->ActivateNext();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, w.pool->hairPool[0].Get());
    w.t.Step();  // the pool's own start adds nothing more
    EXPECT_EQ(w.pool->GetTransform().ChildCount(), 2);
    EXPECT_EQ(w.pool->ActivateNext(), w.pool->hairPool[1].Get());
}

TEST(HairPool, DestroyedPieceIsReplacedInItsSlot) {
    PoolWorld w(3);
    w.t.Step();
    w.t.scene.Destroy(*w.pool->hairPool[1].Get());
    // The step lets the destruction finish, so the slot's handle is dead before the ring reaches
    // it.
    w.t.Step();
    // This request takes slot 0; the next one meets the dead slot 1 and must fill it again.
    w.pool->ActivateNext();
    engine::SceneObject* second = w.pool->ActivateNext();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(second, w.pool->hairPool[1].Get());
    // Three children mean one replacement and no leftover.
    EXPECT_EQ(w.pool->GetTransform().ChildCount(), 3);
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "cut piece 1 was destroyed"));
}

TEST(HairPool, PoolOfNoPiecesHandsOutNothing) {
    PoolWorld w(0);
    w.t.Step();
    EXPECT_EQ(w.pool->ActivateNext(), nullptr);
    EXPECT_TRUE(w.t.log.Contains(engine::Log::Level::Warning, "HairPool"));
}

TEST(HairPool, PoolWithoutATemplateHandsOutNothing) {
    PoolWorld w(3, false);
    w.t.Step();
    EXPECT_EQ(w.pool->ActivateNext(), nullptr);
    EXPECT_EQ(w.pool->GetTransform().ChildCount(), 0);
}

}  // namespace
