/*
 * Hands one file to a desktop program through launcher_, trying the mail composer first and the
 * file manager second. Share checks the path before the launcher runs, and its result is the
 * launcher's answer: a program was started, not that anything was sent.
 */
#include "platform/share/FileSharer.h"

#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace platform::share {

FileSharer::FileSharer() : launcher_(&web::WebOpener::StartDetached) {}

FileSharer::FileSharer(Launcher launcher) : launcher_(std::move(launcher)) {}

bool FileSharer::Share(const fs::path& file, std::string_view subject, std::string_view text) const {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    // Both filesystem calls take ec, so a path that cannot be resolved or does not exist ends here
    // with false instead of an exception.
    if (ec || !fs::is_regular_file(absolute, ec)) {
        engine::Log::Warning("Share: {} is not a file that can be shared", file.string());
        return false;
    }
    if (!launcher_) return false;
    if (launcher_({"xdg-email", "--subject", std::string(subject), "--body", std::string(text), "--attach",
                   absolute.string()})) {
        engine::Log::Info("Share: the mail composer opens with {}", absolute.filename().string());
        return true;
    }
    // The folder goes out, not the file: /home/a/pic.png opens /home/a.
    if (launcher_({"xdg-open", absolute.parent_path().string()})) {
        engine::Log::Info("Share: no mail composer; the file manager shows {}", absolute.parent_path().string());
        return true;
    }
    engine::Log::Warning("Share: neither the mail composer nor the file manager could be started");
    return false;
}

}  // namespace platform::share
