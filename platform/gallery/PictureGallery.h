// PictureGallery: the device's picture gallery on the desktop, a folder of the
// user's pictures with one sub-folder per album. The pictures folder is
// $XDG_PICTURES_DIR when set, else what `xdg-user-dir PICTURES` says, else
// ~/Pictures. A save never replaces a file that exists: a taken name gets
// " (2)", " (3)"... before its extension. The completion callback runs once,
// before Save returns, with the real outcome and the path stored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::gallery {

class PictureGallery {
public:
    using Done = std::function<void(bool success, const std::string& storedPath)>;

    // The user's pictures folder, as the desktop names it.
    PictureGallery();
    // A gallery under `picturesFolder` (tests, a headless run).
    explicit PictureGallery(std::filesystem::path picturesFolder);

    // The pictures folder from its three sources in order; an empty or relative
    // answer counts as none. `xdgUserDir` is the output of `xdg-user-dir PICTURES`.
    static std::filesystem::path ChoosePicturesFolder(const char* xdgPicturesDir, std::optional<std::string> xdgUserDir,
                                                      const char* home);

    // Writes `bytes` as album/fileName (only the plain name of fileName is used),
    // atomically, under a free name; then `done`.
    void Save(std::span<const std::uint8_t> bytes, std::string_view album, std::string_view fileName,
              const Done& done) const;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace platform::gallery
