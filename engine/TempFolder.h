// TempFolder: a fresh folder under the system's temporary folder, removed with
// everything in it when the TempFolder goes. Path() is empty (and the failure
// logged) when no folder could be made.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "salon");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
