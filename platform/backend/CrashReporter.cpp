#include "platform/backend/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"

namespace platform::backend {

namespace {

constexpr std::uintmax_t kMaxReportBytes = 64 * 1024;
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kPathCapacity = 4096;

// Everything the handler needs is prepared here, before any crash: the handler
// may not allocate, format with the C library or take locks.
char gTemporaryPath[kPathCapacity];
char gReportPath[kPathCapacity];
char gVersion[128];
std::array<char, 1 << 16> gAlternateStack;
// What each signal did before us, put back before the signal is raised again.
struct sigaction gPrevious[std::size(kSignals)];

void WriteAll(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, text, length);
        if (n <= 0) return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, strlen(text)); }

void WriteNumber(int fd, int value) {
    char digits[16];
    int count = 0;
    unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
    do {
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && count < 15);
    char out[16];
    for (int i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
    WriteAll(fd, out, static_cast<std::size_t>(count));
}

void OnFatalSignal(int signal) {
    int fd = open(gTemporaryPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        WriteText(fd, "signal ");
        WriteNumber(fd, signal);
        WriteText(fd, "\nversion ");
        WriteText(fd, gVersion);
        WriteText(fd, "\nbacktrace\n");
        void* frames[64];
        int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, fd);
        fsync(fd);
        close(fd);
        rename(gTemporaryPath, gReportPath);
    }
    // The handler that was there before us (the default action, a sanitizer's
    // report) now sees the signal as it would have without us.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (kSignals[i] == signal) sigaction(signal, &gPrevious[i], nullptr);
    raise(signal);
}

bool CopyInto(char* buffer, std::size_t capacity, const std::string& text) {
    if (text.size() + 1 > capacity) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

bool CrashReporter::Install(const std::filesystem::path& dataFolder, const std::string& version) {
    std::filesystem::path report = dataFolder / kFileName;
    std::filesystem::path temporary = dataFolder / (std::string(kFileName) + ".partial");
    if (!CopyInto(gReportPath, kPathCapacity, report.string()) ||
        !CopyInto(gTemporaryPath, kPathCapacity, temporary.string()) || !CopyInto(gVersion, sizeof gVersion, version)) {
        engine::Log::Warning("Backend: crash reports are off: the data folder's path is too long");
        return false;
    }
    // backtrace() loads its unwinder on first use, which allocates: do it now.
    void* warmUp[2];
    backtrace(warmUp, 2);

    stack_t stack{};
    stack.ss_sp = gAlternateStack.data();
    stack.ss_size = gAlternateStack.size();
    sigaltstack(&stack, nullptr);  // a stack overflow's SIGSEGV still gets a stack to run on

    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction previous {};
        sigaction(kSignals[i], &action, &previous);
        // Installing twice must not make our own handler the one to go back to.
        if (previous.sa_handler != OnFatalSignal) gPrevious[i] = previous;
    }
    return true;
}

std::optional<CrashReport> CrashReporter::TakeReport(const std::filesystem::path& dataFolder) {
    std::filesystem::path file = dataFolder / kFileName;
    std::error_code ec;
    std::filesystem::remove(dataFolder / (std::string(kFileName) + ".partial"), ec);
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string why;
    auto text = engine::Files::ReadText(file, kMaxReportBytes, &why);
    std::filesystem::remove(file, ec);
    if (!text) {
        engine::Log::Warning("Backend: the crash report could not be read ({}); it was removed", why);
        return std::nullopt;
    }
    CrashReport report;
    std::size_t signalEnd = text->find('\n');
    std::size_t versionEnd = signalEnd == std::string::npos ? signalEnd : text->find('\n', signalEnd + 1);
    const std::string_view body(*text);
    if (!body.starts_with("signal ") || versionEnd == std::string::npos ||
        body.substr(signalEnd + 1).substr(0, 8) != "version ") {
        engine::Log::Warning("Backend: the crash report in {} is damaged; it was removed", file.string());
        return std::nullopt;
    }
    try {
        report.signal = std::stoi(text->substr(7, signalEnd - 7));
    } catch (const std::exception&) {
        engine::Log::Warning("Backend: the crash report in {} is damaged; it was removed", file.string());
        return std::nullopt;
    }
    report.version = text->substr(signalEnd + 9, versionEnd - signalEnd - 9);
    std::size_t traceStart = text->find("backtrace\n", versionEnd);
    if (traceStart != std::string::npos) report.backtrace = text->substr(traceStart + 10);
    return report;
}

}  // namespace platform::backend
