// PhotoFiles: the salon's picture files on disk, shared by the last state, the
// photos and the gallery. A picture "snap_{time}_{customer}.png" has its style
// beside it under the same base name (".bytes" and "_raw.bytes").
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"

namespace game::PhotoFiles {

// A picture file is a few megabytes at most; anything larger is not ours.
inline constexpr std::uintmax_t kMaxPictureBytes = 32 * engine::Files::kMiB;

// The digit `fromEnd` characters before the end of `name` (1 = the last), -1 for none.
int DigitFromEnd(const std::string& name, std::size_t fromEnd);
// The customer digit of a picture file name ("…_4.png"), -1 for none.
int CustomerOfPicture(const std::string& name);

struct Picture {
    std::filesystem::path path;
    std::filesystem::file_time_type time;
};

// The PNG files directly in `folder`, oldest first (names break ties: they hold the time too).
std::vector<Picture> PicturesIn(const std::filesystem::path& folder);

// A picture whose main style file is missing (a save cut short) reopens nothing.
bool HasStyleBeside(const std::filesystem::path& picture);

// The picture and both style files of a set, given its picture's path; each only if present.
void RemoveSet(const std::filesystem::path& picture);
void RemoveIfPresent(const std::filesystem::path& path);

// "yyyy-MM-dd_HH-mm-ss" in local time.
std::string TimeStamp(std::time_t now);

// Makes the folder if missing; a failure is logged.
void MakeFolder(const std::filesystem::path& folder);

}  // namespace game::PhotoFiles
