// ImageCodec: PNG and JPEG files to and from textures (photos, gallery pictures,
// screenshots, icons). Files store the top row first; a Texture keeps row 0 at
// the bottom, so both directions flip. Broken or unknown data decodes to nothing
// (with a log line), never to a half-filled texture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Texture.h"

namespace engine::ImageCodec {

// PNG or JPEG, told apart by their content; the texture takes the image's size.
std::optional<Texture> Decode(std::span<const std::uint8_t> bytes, std::string_view name = {});
// The picture in `file`, its size read from the header now and its pixels
// decoded from the file when first used (read again then: the file must stay).
// Nothing, with a log line, for a file that cannot be read, a header that is not
// a PNG's or a JPEG's, or one larger than kMaxSide; a file broken past its header
// (or changed since) shows as clear.
std::optional<Texture> DecodeOnUse(const std::filesystem::path& file, std::string_view name = {});
// The largest width or height a picture decoded on use may claim.
inline constexpr int kMaxSide = 8192;
// Replaces the texture's size and pixels with the decoded image and bumps its
// version; on failure leaves it untouched and returns false.
[[nodiscard]] bool LoadInto(Texture& texture, std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> EncodePng(const Texture& texture);
// quality 1..100 (clamped); JPEG has no alpha, so it is dropped.
std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality = 75);

// Encodes by the file's extension (.png, .jpg, .jpeg) and writes it atomically.
[[nodiscard]] bool Save(const Texture& texture, const std::filesystem::path& path);

}  // namespace engine::ImageCodec
