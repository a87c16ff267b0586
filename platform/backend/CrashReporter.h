// CrashReporter: on a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL)
// writes a small report (signal, version, backtrace) to the data folder using
// only async-signal-safe calls, then lets the signal end the process as before.
// The next start reads the report, sends it, and removes it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::backend {

struct CrashReport {
    int signal = 0;
    std::string version;
    std::string backtrace;
};

class CrashReporter {
public:
    static constexpr const char* kFileName = "crash_report.txt";

    // Installs the handlers for the whole process (the last call's folder wins).
    // False when the paths do not fit the handler's fixed buffers.
    static bool Install(const std::filesystem::path& dataFolder, const std::string& version);
    // The report a crash left in `dataFolder`, removed from the disk; nullopt
    // when there is none. A damaged report is removed too (and logged).
    static std::optional<CrashReport> TakeReport(const std::filesystem::path& dataFolder);
};

}  // namespace platform::backend
