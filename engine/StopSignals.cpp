#include "engine/StopSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace engine::StopSignals {

namespace {

// Written only by the handler, read by the frame loop: sig_atomic_t is what a
// handler may safely write.
volatile std::sig_atomic_t received = 0;

extern "C" void NoteStop(int signal) { received = signal; }

}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the second signal meets the default action and ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int Received() { return received; }

}  // namespace engine::StopSignals
