// Files: whole-file reads and atomic writes. A write goes to "<name>.tmp" in the
// same folder, is flushed to the disk, then renamed over the target, so a crash
// at any point leaves either the old file or the new one, never a mix.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

std::optional<std::string> ReadText(const std::filesystem::path& path);
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

// Creates the folder if needed. On failure logs why, leaves the old file as it
// was and returns false.
bool WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data);
bool WriteAtomically(const std::filesystem::path& path, std::string_view text);

// The two halves of WriteAtomically, apart so that tests can stop between them.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& path,
                                                    std::span<const std::uint8_t> data);
bool CommitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path);

// A name from outside (a save file, the network) reduced to a plain file name:
// no folders, no "..", nothing but letters, digits and "._-"; empty if nothing is left.
std::string PlainName(std::string_view name);

}  // namespace engine::Files
