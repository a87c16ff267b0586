// WebOpener: opens a web page in the player's browser. Only http and https
// addresses of a sane length without spaces or control characters are opened,
// and the system's opener (xdg-open) is started directly with the address as
// its one argument, never through a shell, so no address can run a command.
// Callers in the game put a grown-up's gate in front of it: it is a way out.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

class WebOpener {
public:
    // Starts the program with its arguments; true when it could be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The system's opener; a headless run or a test passes its own launcher.
    WebOpener();
    explicit WebOpener(Launcher launcher);

    // Whether `address` may be opened: http:// or https:// with a host, at most
    // kMaxAddressLength characters, none of them a space or control character.
    static bool IsOpenable(std::string_view address);
    static constexpr std::size_t kMaxAddressLength = 2048;

    // Opens the address; false (with a warning) when it is refused or the opener
    // could not be started.
    bool Open(std::string_view address) const;

    // Starts argv[0] (searched on PATH) in the background without a shell and
    // without waiting for it; its output goes nowhere.
    static bool StartDetached(const std::vector<std::string>& argv);

private:
    Launcher launcher_;
};

}  // namespace platform::web
