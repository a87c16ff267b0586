// FramePacer: when the window's next frame may begin. A frame is due one frame
// budget after the last one began. Once nobody has touched the game for a while
// (at rest: a customer breathing in the chair, the menu) it runs at half the
// rate, and slower still where a frame costs more than a share of a core (a
// machine drawing in software), so that a game left open never keeps the
// processor busy. The next touch brings the full rate back at once.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // How long without input before the window is at rest.
    static constexpr std::chrono::seconds kRestAfter{2};
    // The most of a core a frame at rest may take: its processor time (every
    // thread's, a driver's too) over its period. Waiting for the display is free.
    static constexpr double kRestLoad = 0.4;

    explicit FramePacer(double fps)
        : budget_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))) {}

    Clock::duration Budget() const { return budget_; }
    // When the frame after the one that began at `began` and took `cost` of
    // processor time is due, with the last input at `lastInput`.
    Clock::time_point NextFrame(Clock::time_point began, Clock::duration cost, Clock::time_point lastInput) const;
    // The processor time the process has used so far, all its threads together.
    static Clock::duration ProcessorTime();

private:
    Clock::duration budget_;
};

}  // namespace engine
