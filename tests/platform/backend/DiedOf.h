// DiedOf: the end a crash test expects of its child process.
#pragma once

#include <sys/wait.h>

namespace testsupport {

// Killed by the signal, or, in a sanitizer build whose handler we hand the
// signal on to, ended by that handler with a failure status.
inline auto DiedOf(int signal) {
    return [signal](int status) {
        return (WIFSIGNALED(status) && WTERMSIG(status) == signal) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
    };
}

}  // namespace testsupport
