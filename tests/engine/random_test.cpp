// The scene's random source: repeatable by seed, with the ranges the game uses.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

// Draws from seeded generators to check that equal seeds repeat, that integer ranges leave out
// their upper bound and that float ranges stay within both ends.
TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.Value();
        EXPECT_EQ(x, b.Value());
        differs |= x != c.Value();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntRangeExcludesItsUpperBound) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(r.Range(5, 5), 5);
    // A reversed range gives its first bound, just as the empty range above does.
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        int v = r.Range(-2147483647 - 1, 2147483647);
        (void)v;  // the full span must not overflow
    }
}

TEST(Random, FloatRangeStaysInsideItsInclusiveBounds) {
    Random r(3);
    // Start at the opposite ends, so the first draw replaces both unless it is itself 0 or 1.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(0.15f, 0.25f);
        ASSERT_GE(v, 0.15f);
        ASSERT_LE(v, 0.25f);
        float u = r.Value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}
