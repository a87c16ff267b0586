// A strand whose arrays exist rebuilds without allocating: a head of hair is
// rebuilt many times a second. This program is its own (one per folder) because it
// replaces the global operator new to count every allocation the program makes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../HairWorld.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using game::HairScript;
using hairtest::HairWorld;

namespace {

void Escape(int* p) {
    static int* volatile sink;
    sink = p;
    delete sink;
}

long AllocationsDuring(const std::function<void()>& work) {
    long before = allocations.load();
    work();
    return allocations.load() - before;
}

TEST(Strand, RefreshAllocatesNothingOnceItsArraysExist) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({0, 1, 0}, [](HairScript& h) { h.length = 9.5f; });
    s.Refresh(false, false);
    ASSERT_GT(AllocationsDuring([] { Escape(new int(1)); }), 0) << "the count sees allocations";
    EXPECT_EQ(AllocationsDuring([&] {
                  for (float length : {9.5f, 4.0f, 1.0f, 7.0f, 9.5f}) {
                      s.length = length;
                      s.Refresh(false, false);
                      s.Refresh(true, false);
                  }
              }),
              0);
}

TEST(Strand, FramesOfASaggingStrandAllocateNothing) {
    HairWorld w;
    HairScript& s = w.LoadedStrand({1, 1, 0}, [](HairScript& h) { h.length = 6; });
    s.ToolEffect(2);
    w.t.Step(4);
    s.ToolEffect(2);
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 20; ++i) w.t.scene.Step(testsupport::TestScene::kFrame);
              }),
              0);
}

}  // namespace
