// `salon-style render`: a style on a customer, drawn headless into a picture the
// way the game reopens a photo: the style's files are put in a scratch data
// folder's Photos/, the salon seats the customer with that photo's style, and
// after half a second of settling the screen is saved.
#pragma once

#include <filesystem>

namespace salonstyle {

// Exit status: 0 written, 2 a style or picture that cannot be read or written.
int RenderStyle(const std::filesystem::path& base, int customer, const std::filesystem::path& out);

}  // namespace salonstyle
