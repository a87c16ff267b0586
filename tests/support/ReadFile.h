// Whole-file reads for tests, which read their own outputs and fixtures: any
// regular file up to a size no test file comes near.
#pragma once

#include "engine/Files.h"

namespace testsupport {

inline constexpr std::uintmax_t kMaxTestFileBytes = 512 * engine::Files::kMiB;

inline std::optional<std::string> ReadText(const std::filesystem::path& path) {
    return engine::Files::ReadText(path, kMaxTestFileBytes);
}
inline std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
    return engine::Files::ReadBytes(path, kMaxTestFileBytes);
}

}  // namespace testsupport
