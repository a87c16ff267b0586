// When the window's next frame begins: at the full rate while the player plays,
// at half of it at rest, and slower at rest where a frame is dear.
#include <gtest/gtest.h>

#include "engine/render/FramePacer.h"

using namespace std::chrono_literals;
using engine::FramePacer;

TEST(FramePacerTest, AtRestAFrameTakesAtMostItsShareOfACore) {
    const FramePacer pacer(50);  // a 20 ms budget
    struct Case {
        const char* name;
        std::chrono::milliseconds sinceInput, cost, period;
    };
    const Case cases[] = {
        {"playing, a cheap frame", 100ms, 1ms, 20ms},
        {"playing, a dear frame: never held back", 100ms, 30ms, 20ms},
        {"just before rest", 2000ms, 1ms, 20ms},
        {"at rest, a cheap frame: half the rate", 2001ms, 1ms, 40ms},
        {"at rest, a frame at the share exactly", 10s, 16ms, 40ms},
        {"at rest, a dear frame: spread out", 10s, 30ms, 75ms},
    };
    const FramePacer::Clock::time_point began{100s};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pacer.NextFrame(began, c.cost, began - c.sinceInput) - began, FramePacer::Clock::duration(c.period));
    }
}
