// StyleFiles: where the two files of one style sit (base + ".bytes" and base +
// "_raw.bytes" in one folder) and how they are replaced together.
//
// A save of the pair writes both new files to temporaries, keeps links to the
// old ones, writes a small record of what it is about to do (the hidden
// "." + base + ".pair" beside them) and only then renames both into place. The
// next load or save of the pair (Settle) finds a record a kill or a power cut
// left behind and finishes that save, or, when it cannot, puts the old pair
// back; so a reader sees the old pair or the new pair, never one file of each.
// Settle also removes what an interrupted save of ours left in the folder.
// Main thread only; two programs must not save the same pair at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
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

    // The main file is there as a regular file.
    bool MainExists() const;
    // Something is at the raw file's place, even if it cannot be read (a folder,
    // a device): the style is then read in the revised layout and the raw read
    // says what is wrong, instead of the style quietly turning into an old one.
    bool RawExists() const;

    // The file's bytes; nullopt, with a warning that says why, when it cannot be read.
    std::optional<std::vector<std::uint8_t>> ReadMain() const;
    std::optional<std::vector<std::uint8_t>> ReadRaw() const;

    // Finishes or undoes a save of this pair that was cut short, and removes the
    // temporaries and old copies such a save left. Call before reading the pair.
    void Settle() const;

    // Replaces both files (after settling the pair). With `backupOfMain`, a copy
    // of an existing main file is kept there. Returns false when anything
    // failed, with the reason in the log and, when `failed` is given, the file
    // that could not be written in it; the pair on disk is then the previous one.
    bool Write(std::span<const std::uint8_t> mainBytes, std::span<const std::uint8_t> rawBytes,
               const std::optional<std::filesystem::path>& backupOfMain = std::nullopt,
               std::filesystem::path* failed = nullptr) const;
    // Replaces the main file alone (after settling the pair), for a style in the
    // old layout; the raw file is left as it is.
    bool WriteMain(std::span<const std::uint8_t> mainBytes) const;

    // Where a save keeps its record while it replaces the pair.
    std::filesystem::path PairRecord() const;
};

}  // namespace game::persistence
