// StopSignals: SIGINT, SIGTERM and SIGHUP (Ctrl-C, `timeout`, a service manager,
// the session logging out) end a run at the next frame instead of killing it in
// the middle of a write. The first signal of a kind is only noted; a second one of the same kind ends the
// process at once, as if nothing had been installed, for a run that is stuck.
// Install before any library (SDL) installs handlers of its own.
#pragma once

namespace engine::StopSignals {

void Install();
// 0 until a stop signal arrived, then its number.
int Received();

}  // namespace engine::StopSignals
