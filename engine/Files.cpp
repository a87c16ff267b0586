#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include "engine/Log.h"

namespace engine::Files {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
// "." + base + "." + six random characters + ".tmp"
constexpr std::size_t kRandomChars = 6;
constexpr std::size_t kTemporaryExtra = 1 + 1 + kRandomChars + kTemporarySuffix.size();

std::function<bool(const fs::path&)> writeFault;

std::string Reason(const fs::path& path, std::string_view what) { return path.string() + ": " + std::string(what); }

void SetWhy(std::string* whyNot, std::string text) {
    if (whyNot) *whyNot = std::move(text);
}

// Opens a regular file of at most `maxBytes` for reading: its descriptor and
// size, or -1 with the reason.
int OpenRegularFile(const fs::path& path, std::uintmax_t maxBytes, std::uintmax_t& size, std::string* whyNot) {
    // O_NONBLOCK so that opening a FIFO returns at once; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        SetWhy(whyNot, Reason(path, std::strerror(errno)));
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        SetWhy(whyNot, Reason(path, std::strerror(errno)));
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        SetWhy(whyNot, Reason(path, S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file"));
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes) {
        SetWhy(whyNot,
               Reason(path, fmt::format("is {} bytes, more than the {} bytes such a file may have", size, maxBytes)));
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads the open file into data[got, size) until that is full or the file
// ends, counting in `got`; false (with the reason) on an error.
bool ReadInto(int fd, const fs::path& path, char* data, std::size_t size, std::size_t& got, std::string* whyNot) {
    while (got < size) {
        ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetWhy(whyNot, Reason(path, std::strerror(errno)));
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads a regular file into `out` (a std::string or a byte vector).
template <class Buffer>
bool ReadRegularFile(const fs::path& path, std::uintmax_t maxBytes, Buffer& out, std::string* whyNot) {
    std::uintmax_t size = 0;
    const int fd = OpenRegularFile(path, maxBytes, size, whyNot);
    if (fd < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    // Read on past the size the file had, to see whether it grew meanwhile.
    for (;;) {
        if (got == out.size()) {
            if (out.size() > maxBytes) break;
            out.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(maxBytes + 1, out.size() + 4096)));
        }
        if (!ReadInto(fd, path, reinterpret_cast<char*>(out.data()), out.size(), got, whyNot)) {
            ::close(fd);
            return false;
        }
        if (got < out.size()) break;  // the end of the file
    }
    ::close(fd);
    if (got > maxBytes) {
        SetWhy(whyNot, Reason(path, fmt::format("grew past the {} bytes such a file may have", maxBytes)));
        return false;
    }
    out.resize(got);
    return true;
}

// Eight hex digits of the whole name (FNV-1a), standing in for the part of a long
// name that had to be cut.
std::string NameDigest(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return fmt::format("{:08x}", hash);
}

// The start of every temporary name for `path`: "." + its name, cut so that the
// whole temporary name still fits the file system's limit on a name. A cut name
// ends in a digest of the whole one: two long names that differ only past the
// cut (a style's main and raw files) must not take each other's temporaries for
// leftovers.
std::string TemporaryStem(const fs::path& path) {
    std::string name = path.filename().string();
    const std::size_t room = NAME_MAX - kTemporaryExtra;
    if (name.size() > room) {
        std::string digest = "~" + NameDigest(name);
        std::size_t cut = room - digest.size();
        // Never split a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
        name += digest;
    }
    return "." + name + ".";
}

void RemoveLeftoverTemporaries(const fs::path& path) {
    std::error_code ec;
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsTemporaryOf(it->path(), path)) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

std::string RandomChars() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, sizeof(kAlphabet) - 2);
    std::string out(kRandomChars, 'a');
    for (char& c : out) c = kAlphabet[pick(generator)];
    return out;
}

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    const std::uint8_t* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a fresh temporary for `path` and opens it for writing: a new name,
// made exclusively, so that nothing planted there (a link) is written through.
// Returns the descriptor, or -1 with errno set; `temporary` is the last name tried.
int CreateTemporary(const fs::path& path, fs::path& temporary) {
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = path.parent_path() / (TemporaryStem(path) + RandomChars() + std::string(kTemporarySuffix));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

}  // namespace

std::optional<std::string> ReadText(const fs::path& path, std::uintmax_t maxBytes, std::string* whyNot) {
    std::string out;
    if (!ReadRegularFile(path, maxBytes, out, whyNot)) return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& path, std::uintmax_t maxBytes, std::string* whyNot) {
    std::vector<std::uint8_t> out;
    if (!ReadRegularFile(path, maxBytes, out, whyNot)) return std::nullopt;
    return out;
}

std::optional<FileStart> ReadStart(const fs::path& path, std::uintmax_t maxBytes, std::size_t count,
                                   std::string* whyNot) {
    FileStart start;
    const int fd = OpenRegularFile(path, maxBytes, start.size, whyNot);
    if (fd < 0) return std::nullopt;
    start.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(count, start.size)));
    std::size_t got = 0;
    const bool read = ReadInto(fd, path, reinterpret_cast<char*>(start.bytes.data()), start.bytes.size(), got, whyNot);
    ::close(fd);
    if (!read) return std::nullopt;
    start.bytes.resize(got);
    return start;
}

bool IsTemporaryOf(const fs::path& candidate, const fs::path& path) {
    std::string name = candidate.filename().string();
    std::string stem = TemporaryStem(path);
    return name.size() == stem.size() + kRandomChars + kTemporarySuffix.size() && name.starts_with(stem) &&
           name.ends_with(kTemporarySuffix);
}

void SetWriteFaultForTests(std::function<bool(const fs::path& target)> failsFor) { writeFault = std::move(failsFor); }

std::optional<fs::path> WriteTemporary(const fs::path& path, std::span<const std::uint8_t> data) {
    if (writeFault && writeFault(path)) {
        Log::Error("Files: cannot write {}: {}", path.string(), std::strerror(ENOSPC));
        return std::nullopt;
    }
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    RemoveLeftoverTemporaries(path);
    fs::path temporary;
    int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        Log::Error("Files: cannot write {}: {}", temporary.string(), std::strerror(errno));
        return std::nullopt;
    }
    if (!WriteAll(fd, data)) {
        Log::Error("Files: writing {} failed: {}", temporary.string(), std::strerror(errno));
        ::close(fd);
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    if (::fsync(fd) != 0) {
        Log::Error("Files: flushing {} failed: {}", temporary.string(), std::strerror(errno));
        ::close(fd);
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    if (::close(fd) != 0) {
        Log::Error("Files: flushing {} failed: {}", temporary.string(), std::strerror(errno));
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    return temporary;
}

bool CanWriteIn(const fs::path& folder, std::string* whyNot) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        SetWhy(whyNot, Reason(folder, ec ? ec.message() : "is not a folder"));
        return false;
    }
    fs::path probe;
    int fd = CreateTemporary(folder / "write-check", probe);
    if (fd < 0) {
        SetWhy(whyNot, Reason(folder, std::string("no file can be made in it: ") + std::strerror(errno)));
        return false;
    }
    ::close(fd);
    fs::remove(probe, ec);
    return true;
}

void SyncFolder(const fs::path& folder) {
    fs::path name = folder.empty() ? fs::path(".") : folder;
    int dfd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

bool CommitTemporary(const fs::path& temporary, const fs::path& path) {
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("Files: cannot replace {}: {}", path.string(), std::strerror(errno));
        std::error_code ec;
        fs::remove(temporary, ec);
        return false;
    }
    SyncFolder(path.parent_path());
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
