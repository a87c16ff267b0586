/*
 * Stores picture bytes in an album folder under a name that is still free. The pictures folder is
 * chosen once, in the constructor, and Save only reads it afterwards. Save cleans both names,
 * writes the bytes to a temporary file, then hard-links that file to the first free candidate name
 * and removes the temporary one. Its exits go through one helper that reports to the caller, so a
 * new exit must use it too.
 */
#include "platform/gallery/PictureGallery.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

extern char** environ;

namespace fs = std::filesystem;

namespace platform::gallery {

namespace {

// Some albums fill up over years; past this many taken names something is wrong.
constexpr int kMaxNameTries = 1000;

// The first line `xdg-user-dir PICTURES` prints; none when it cannot run.
std::optional<std::string> AskXdgUserDir() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-user-dir";
    char what[] = "PICTURES";
    char* argv[] = {program, what, nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error instead of setting errno. Only on 0 is there a child in pid
    // to read from and wait for.
    const int error = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // The parent's copy of the write end has to be closed before this read loop: while it stayed
    // open, read would wait for more output even after the child had exited.
    std::string out;
    if (error == 0) {
        char buffer[512];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 && out.size() < 4096;)
            out.append(buffer, static_cast<std::size_t>(n));
        ::waitpid(pid, nullptr, 0);
    }
    ::close(pipeEnds[0]);
    if (error != 0) return std::nullopt;
    if (auto end = out.find('\n'); end != std::string::npos) out.resize(end);
    return out;
}

// An album is one folder directly in the pictures folder: no separators, no
// control characters, not "." or ".."; spaces are fine ("Pellory Hair Salon").
std::string AlbumFolder(std::string_view album) {
    std::string name;
    for (char c : album) {
        const auto u = static_cast<unsigned char>(c);
        if (c != '/' && c != '\\' && u >= 0x20 && u != 0x7f) name += c;
    }
    // Names of nothing but dots and spaces fall back too, as does an empty one: "a/b" becomes
    // "ab", while "../" is reduced to ".." and so becomes "Pictures".
    if (name.find_first_not_of(". ") == std::string::npos) return "Pictures";
    return name;
}

bool Usable(std::string_view folder) { return !folder.empty() && fs::path(folder).is_absolute(); }

// "name.png", "name (2).png", "name (3).png"...
fs::path Candidate(const fs::path& folder, const fs::path& name, int n) {
    // Only the last extension moves behind the number: "cut.png" with n = 2 gives "cut (2).png",
    // and "a.tar.gz" gives "a.tar (2).gz".
    if (n == 1) return folder / name;
    return folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
}

}  // namespace

// The helper program is run and waited for even when XDG_PICTURES_DIR is set, since the arguments
// are evaluated before the choice is made.
PictureGallery::PictureGallery()
    : folder_(ChoosePicturesFolder(std::getenv("XDG_PICTURES_DIR"), AskXdgUserDir(), std::getenv("HOME"))) {}

PictureGallery::PictureGallery(fs::path picturesFolder) : folder_(std::move(picturesFolder)) {}

fs::path PictureGallery::ChoosePicturesFolder(const char* xdgPicturesDir, std::optional<std::string> xdgUserDir,
                                              const char* home) {
    if (xdgPicturesDir && Usable(xdgPicturesDir)) return xdgPicturesDir;
    if (xdgUserDir && Usable(*xdgUserDir)) return *xdgUserDir;
    return fs::path(home && Usable(home) ? home : "/tmp") / "Pictures";
}

void PictureGallery::Save(std::span<const std::uint8_t> bytes, std::string_view album, std::string_view fileName,
                          const Done& done) const {
    // Folders in fileName are dropped first, so "trip/cut.png" is stored as "cut.png"; "trip/"
    // leaves no name and is refused below.
    const fs::path name = engine::Files::PlainName(fs::path(fileName).filename().string());
    const fs::path folder = folder_ / AlbumFolder(album);
    auto finish = [&done](bool success, const std::string& path) {
        if (done) done(success, path);
    };
    if (name.empty()) {
        engine::Log::Warning("Gallery: no usable file name in \"{}\"", fileName);
        return finish(false, {});
    }
    const auto temporary = engine::Files::WriteTemporary(folder / name, bytes);
    if (!temporary) {
        engine::Log::Warning("Gallery: could not write into {}", folder.string());
        return finish(false, {});
    }
    // A hard link appears under its name only if the name is free, so a picture
    // already there is never replaced, even by a save running at the same time.
    for (int n = 1; n <= kMaxNameTries; ++n) {
        const fs::path target = Candidate(folder, name, n);
        // Two error codes, because the link's result is still needed after the temporary file is
        // removed. That removal is right in both cases: after a successful link the bytes live on
        // under the target name.
        std::error_code linkError, ec;
        fs::create_hard_link(*temporary, target, linkError);
        if (linkError == std::errc::file_exists) continue;
        fs::remove(*temporary, ec);
        if (linkError) {
            engine::Log::Warning("Gallery: could not store {}: {}", target.string(), linkError.message());
            return finish(false, {});
        }
        engine::Files::SyncFolder(folder);
        return finish(true, target.string());
    }
    // Reached only when the plain name and the numbers 2 to 1000 are all taken; the temporary file
    // is still there and must go.
    std::error_code ec;
    fs::remove(*temporary, ec);
    engine::Log::Warning("Gallery: every name like {} is taken in {}", name.string(), folder.string());
    finish(false, {});
}

}  // namespace platform::gallery
