// FileSharer: shares one file with a subject and a text. On the desktop that is
// the mail composer with the file attached (xdg-email), started directly with
// its arguments, never through a shell; where it cannot be started, the file's
// folder opens in the file manager (xdg-open) so the player can pass it on.
// Sharing leaves the game: callers put the grown-up gate in front of it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/WebOpener.h"

namespace platform::share {

class FileSharer {
public:
    using Launcher = web::WebOpener::Launcher;

    // Starts the desktop's programs; a headless run or a test passes its own launcher.
    FileSharer();
    explicit FileSharer(Launcher launcher);

    // False (with a warning) when the file is not a regular file or neither
    // program could be started. Only an absolute path is passed on, so a name
    // can never read as an option of the program.
    bool Share(const std::filesystem::path& file, std::string_view subject, std::string_view text) const;

private:
    Launcher launcher_;
};

}  // namespace platform::share
