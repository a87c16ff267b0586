// Files: whole-file reads and atomic writes.
//
// Reads take only regular files (a folder, a device, a FIFO or a link to one is
// refused before anything is read) of at most a size the caller chooses for the
// kind of file, and say why a file could not be read.
//
// A write goes to a temporary file of its own in the same folder (a unique name,
// created exclusively, never through a link planted there), is flushed to the
// disk, then renamed over the target, so a crash at any point leaves either the
// old file or the new one, never a mix. Temporaries a crash left behind for the
// same target are removed by the next write of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

// Size limits shared by several callers; each kind of file may choose its own.
inline constexpr std::uintmax_t kKiB = 1024;
inline constexpr std::uintmax_t kMiB = 1024 * kKiB;
// Authored assets (textures, sounds, tables) read through Resources.
inline constexpr std::uintmax_t kMaxAssetBytes = 256 * kMiB;

// The whole regular file at `path`, if it is at most `maxBytes` long. On failure
// returns nullopt and, when `whyNot` is given, sets it to "PATH: reason" (the
// system's reason, or what is wrong with the file) for the caller's log line.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                    std::string* whyNot = nullptr);
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                   std::string* whyNot = nullptr);
// The first `count` bytes of such a file (fewer when it is shorter) and the size
// it has, for reading a header without the rest; the same checks as ReadBytes.
struct FileStart {
    std::vector<std::uint8_t> bytes;
    std::uintmax_t size = 0;
};
std::optional<FileStart> ReadStart(const std::filesystem::path& path, std::uintmax_t maxBytes, std::size_t count,
                                   std::string* whyNot = nullptr);

// Creates the folder if needed. On failure logs why, leaves the old file as it
// was and returns false.
bool WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data);
bool WriteAtomically(const std::filesystem::path& path, std::string_view text);

// The two halves of WriteAtomically, apart so that a caller can write several
// files before replacing any (and tests can stop between them). The temporary
// is a sibling of `path`; on failure nothing is left behind.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& path,
                                                    std::span<const std::uint8_t> data);
bool CommitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path);
// For tests: WriteTemporary fails, as on a full disk, for every target the
// function accepts; an empty function ends that.
void SetWriteFaultForTests(std::function<bool(const std::filesystem::path& target)> failsFor);
// Whether `candidate` is a temporary that WriteTemporary made for `path`.
bool IsTemporaryOf(const std::filesystem::path& candidate, const std::filesystem::path& path);
// Whether files can be created in `folder` (made when missing): tried with a
// file made and removed at once, since permission bits say nothing to root or on
// a read-only mount. On failure, when `whyNot` is given, sets it to "PATH: reason".
bool CanWriteIn(const std::filesystem::path& folder, std::string* whyNot = nullptr);
// Makes the folder's list of names (a rename, a removal) durable.
void SyncFolder(const std::filesystem::path& folder);

// A name from outside (a save file, the network) reduced to a plain file name:
// no folders, no "..", nothing but letters, digits and "._-"; empty if nothing is left.
std::string PlainName(std::string_view name);

}  // namespace engine::Files
