/*
 * Chooses the next frame's start from input age and processor cost, without sleeping itself.
 */
#include "engine/render/FramePacer.h"

#include <time.h>

#include <algorithm>

namespace engine {

FramePacer::Clock::time_point FramePacer::NextFrame(Clock::time_point began, Clock::duration cost,
                                                    Clock::time_point lastInput) const {
    if (began - lastInput <= kRestAfter) return began + budget_;
    // At rest, a cost of 20 ms gives a 50 ms period; at 60 fps that outlasts two budgets, about 33
    // ms, so it wins.
    const auto share = std::chrono::duration_cast<Clock::duration>(cost / kRestLoad);
    return began + std::max<Clock::duration>(2 * budget_, share);
}

FramePacer::Clock::duration FramePacer::ProcessorTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(now.tv_sec) +
                                                       std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace engine
