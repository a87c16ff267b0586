#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine::Files {

namespace fs = std::filesystem;

std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<fs::path> WriteTemporary(const fs::path& path, std::span<const std::uint8_t> data) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files: cannot write {}: {}", temporary.string(), std::strerror(errno));
        return std::nullopt;
    }
    const std::uint8_t* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Log::Error("Files: writing {} failed: {}", temporary.string(), std::strerror(errno));
            ::close(fd);
            fs::remove(temporary, ec);
            return std::nullopt;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Error("Files: flushing {} failed: {}", temporary.string(), std::strerror(errno));
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    return temporary;
}

bool CommitTemporary(const fs::path& temporary, const fs::path& path) {
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("Files: cannot replace {}: {}", path.string(), std::strerror(errno));
        std::error_code ec;
        fs::remove(temporary, ec);
        return false;
    }
    // Make the rename itself durable.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool WriteAtomically(const fs::path& path, std::span<const std::uint8_t> data) {
    auto temporary = WriteTemporary(path, data);
    return temporary && CommitTemporary(*temporary, path);
}

bool WriteAtomically(const fs::path& path, std::string_view text) {
    return WriteAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string PlainName(std::string_view name) {
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::string out;
    for (char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
            c == '-')
            out += c;
    if (out.find_first_not_of('.') == std::string::npos) return {};
    return out;
}

}  // namespace engine::Files
