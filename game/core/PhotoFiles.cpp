/*
 * Finds, orders, names and deletes the salon's picture files. The calls that touch the disk use
 * error codes instead of exceptions: a failed lookup reads as no file, and a failed removal or
 * folder creation is logged.
 */
#include "game/core/PhotoFiles.h"

#include <algorithm>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace game::PhotoFiles {

int DigitFromEnd(const std::string& name, std::size_t fromEnd) {
    if (fromEnd == 0 || name.size() < fromEnd) return -1;
    const char c = name[name.size() - fromEnd];
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Position 5 is the character just before the four of ".png".
int CustomerOfPicture(const std::string& name) { return DigitFromEnd(name, 5); }

std::vector<Picture> PicturesIn(const fs::path& folder) {
    std::vector<Picture> pictures;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (it->path().extension() != ".png" || !it->is_regular_file(fileError)) continue;
        // An unreadable time comes back as the earliest possible one, so such a picture sorts as
        // the oldest.
        pictures.push_back({it->path(), it->last_write_time(fileError)});
    }
    std::sort(pictures.begin(), pictures.end(),
              [](const Picture& a, const Picture& b) { return a.time != b.time ? a.time < b.time : a.path < b.path; });
    return pictures;
}

bool HasStyleBeside(const fs::path& picture) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(picture).replace_extension(".bytes"), ec);
}

void RemoveIfPresent(const fs::path& path) {
    std::error_code ec;
    // Removing a missing file returns false without an error, so only real failures are logged.
    if (!fs::remove(path, ec) && ec)
        engine::Log::Warning("GameManager: could not remove {}: {}", path.string(), ec.message());
}

void RemoveSet(const fs::path& picture) {
    // Cuts off the four characters of ".png", so the path must end in it. The main style goes
    // first: if removal stops midway, HasStyleBeside already rejects the picture.
    const std::string base = picture.string().substr(0, picture.string().size() - 4);
    RemoveIfPresent(base + ".bytes");
    RemoveIfPresent(base + "_raw.bytes");
    RemoveIfPresent(picture);
}

std::string TimeStamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

void MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) engine::Log::Warning("GameManager: could not make {}: {}", folder.string(), ec.message());
}

}  // namespace game::PhotoFiles
