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

namespace game::persistence {

struct StyleFiles {
    std::filesystem::path main;
    std::filesystem::path raw;

    static StyleFiles At(const std::filesystem::path& folder, std::string_view baseName);

    bool MainExists() const;
    bool RawExists() const;

    // Replaces both files. With `backupOfMain`, an existing main file is moved
    // there instead of being overwritten. Returns false, with the reason in the
    // log, when anything failed; the files on disk are then the previous ones.
    bool Write(std::span<const std::uint8_t> mainBytes, std::span<const std::uint8_t> rawBytes,
               const std::optional<std::filesystem::path>& backupOfMain = std::nullopt) const;
};

}  // namespace game::persistence
