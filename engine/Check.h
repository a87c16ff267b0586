// Check: the tier for our own mistakes, kept apart from bad input. Bad input (a
// damaged file, a missing asset) gets a warning and a fallback; a broken
// invariant of our own code goes through SALON_CHECK, which stays on in every
// build:
//
//   if (!SALON_CHECK(index < points.size())) return {};
//
// In the game a failed check writes an error line naming the condition and its
// place, and the caller's fallback runs, so a child's game carries on. Tests and
// sanitizer builds call SetAbortOnFailedCheck(true) (tests/support does), so the
// same failure stops the run where it happened instead of hiding in a log.
#pragma once

namespace engine {

void SetAbortOnFailedCheck(bool abort);
bool AbortsOnFailedCheck();

// Logs (and aborts when asked to) and returns false; the macro's slow path.
bool FailCheck(const char* condition, const char* file, int line);

}  // namespace engine

#define SALON_CHECK(condition) \
    (static_cast<bool>(condition) ? true : ::engine::FailCheck(#condition, __FILE__, __LINE__))
