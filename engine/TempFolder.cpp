/*
 * Ties a uniquely named folder on disk to the lifetime of one object.
 */
#include "engine/TempFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace engine {

TempFolder::TempFolder(std::string_view prefix) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real name afterwards.
    // On failure path_ stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
    else
        Log::Error("Files: cannot make a temporary folder {}: {}", pattern, std::strerror(errno));
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
