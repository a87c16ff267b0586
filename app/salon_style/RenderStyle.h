// `salon-style render`: a style on a customer, drawn headless into a picture the
// way the game reopens a photo: the style's files, as the tool read them, are put
// in a scratch data folder's Photos/, the salon seats the customer with that photo's style, and
// after half a second of settling the screen is saved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace salonstyle {

// Exit status: 0 written, 2 a style or picture that cannot be read or written.
// `raw` is absent for a style in the old layout.
int RenderStyle(const std::vector<std::uint8_t>& main, const std::optional<std::vector<std::uint8_t>>& raw,
                int customer, const std::filesystem::path& out);

}  // namespace salonstyle
