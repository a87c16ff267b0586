/*
 * Holds one process-wide switch, atomic so that threads may set and read it concurrently, deciding
 * whether a failed check aborts.
 */
#include "engine/Check.h"

#include <atomic>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {
namespace {

#ifdef SALON_ABORT_ON_CHECK
std::atomic<bool> abortOnFailure{true};
#else
std::atomic<bool> abortOnFailure{false};
#endif

}  // namespace

void SetAbortOnFailedCheck(bool abort) { abortOnFailure = abort; }
bool AbortsOnFailedCheck() { return abortOnFailure; }

bool FailCheck(const char* condition, const char* file, int line) {
    // Logged first, because abort does not return.
    Log::Error("Check failed: {} ({}:{})", condition, file, line);
    if (abortOnFailure) std::abort();
    return false;
}

}  // namespace engine
