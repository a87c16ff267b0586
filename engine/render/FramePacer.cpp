#include "engine/render/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::Clock::time_point FramePacer::NextFrame(Clock::time_point began, Clock::duration cost,
                                                    Clock::time_point lastInput) const {
    if (began - lastInput <= kRestAfter) return began + budget_;
    const auto share = std::chrono::duration_cast<Clock::duration>(cost / kRestLoad);
    return began + std::max<Clock::duration>(2 * budget_, share);
}

}  // namespace engine
