// StyleFiles: where the two files of one style sit (base + ".bytes" and base +
// "_raw.bytes" in one folder) and how they are replaced together. A save writes
// both to temporary files first and only then puts them in place, so that a
// failure at any step leaves the previous pair, both files, as they were.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace game::persistence {

// The largest style the game reads: 100,000 strands, far beyond any head (a
// customer has under 200), with room for accessory names in the main file.
inline constexpr std::uintmax_t kMaxStrands = 100'000;
inline constexpr std::uintmax_t kMaxMainFileBytes = kMaxStrands * 320;
inline constexpr std::uintmax_t kMaxRawFileBytes = kMaxStrands * 170;

struct StyleFiles {
    std::filesystem::path main;
    std::filesystem::path raw;

    static StyleFiles At(const std::filesystem::path& folder, std::string_view baseName);

    bool MainExists() const;
    bool RawExists() const;

    // The file's bytes; nullopt, with a warning that says why, when it cannot be read.
    std::optional<std::vector<std::uint8_t>> ReadMain() const;
    std::optional<std::vector<std::uint8_t>> ReadRaw() const;

    // Replaces both files. With `backupOfMain`, an existing main file is moved
    // there instead of being overwritten. Returns false, with the reason in the
    // log, when anything failed; the files on disk are then the previous ones.
    bool Write(std::span<const std::uint8_t> mainBytes, std::span<const std::uint8_t> rawBytes,
               const std::optional<std::filesystem::path>& backupOfMain = std::nullopt) const;
};

}  // namespace game::persistence
