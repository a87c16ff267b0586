/*
 * Checks a web address and hands it to a launcher, by default one that spawns a program in the
 * background. Open first asks IsOpenable, then calls the launcher with xdg-open and the address,
 * and logs the outcome either way with the address passed through Printable. StartDetached leaves
 * a detached thread to collect the child's exit status, so true means that the program started,
 * not that a page was shown.
 */
#include "platform/web/WebOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <thread>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace platform::web {

namespace {

// For the log: an address cut short and with anything unprintable replaced.
std::string Printable(std::string_view text) {
    constexpr std::size_t kShown = 200;
    std::string out;
    for (char c : text.substr(0, kShown)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (text.size() > kShown) out += "...";
    return out;
}

}  // namespace

WebOpener::WebOpener() : launcher_(&WebOpener::StartDetached) {}

WebOpener::WebOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

bool WebOpener::IsOpenable(std::string_view address) {
    if (address.empty() || address.size() > kMaxAddressLength) return false;
    for (char c : address) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and
        // be refused as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string_view rest;
    if (address.starts_with("https://"))
        rest = address.substr(8);
    else if (address.starts_with("http://"))
        rest = address.substr(7);
    else
        return false;
    // A host must follow the scheme.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool WebOpener::Open(std::string_view address) const {
    if (!IsOpenable(address)) {
        engine::Log::Warning("Web: not opening \"{}\": only http and https addresses are opened", Printable(address));
        return false;
    }
    // An empty launcher counts as a failed start, since calling an empty std::function would
    // throw.
    if (!launcher_ || !launcher_({"xdg-open", std::string(address)})) {
        engine::Log::Warning("Web: could not start the browser for {}", Printable(address));
        return false;
    }
    engine::Log::Info("Web: opening {}", Printable(address));
    return true;
}

bool WebOpener::StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the spawn call; the const_cast only meets the
    // char* signature.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The spawn call finds the end of the list by this null.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, so a Ctrl-C meant for the game leaves the browser alone.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // 0 makes the child's own pid the group id.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    // Returns an error number directly instead of setting errno.
    int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return false;
    // xdg-open hands the page to the browser and ends; reap it without waiting
    // on the frame loop.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace platform::web
