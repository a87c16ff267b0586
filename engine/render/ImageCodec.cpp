#include "engine/render/ImageCodec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

// The one place the stb implementations are compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::ImageCodec {

namespace {

// Pixels in file order for JPEG: top row first, RGB.
std::vector<std::uint8_t> TopDownRgb(const Texture& texture) {
    const int w = texture.Width(), h = texture.Height();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 3);
    std::size_t i = 0;
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            Color32 c = texture.GetPixel(x, y);
            out[i++] = c.r;
            out[i++] = c.g;
            out[i++] = c.b;
        }
    return out;
}

static_assert(sizeof(Color32) == 4, "a texture's pixels are RGBA bytes, as stb_image gives them");

// Rows bottom first, as a texture keeps them; nothing (and a log line) for data
// that is not a whole PNG or JPEG.
std::optional<std::vector<Color32>> DecodePixels(std::span<const std::uint8_t> bytes, std::string_view name, int& w,
                                                 int& h) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Warning("Image '{}': no data to decode", name);
        return std::nullopt;
    }
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!decoded) {
        Log::Warning("Image '{}' is not a readable PNG or JPEG: {}", name, stbi_failure_reason());
        return std::nullopt;
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * w], decoded + static_cast<std::size_t>(h - 1 - y) * stride,
                    stride);
    stbi_image_free(decoded);
    return pixels;
}

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kPngLevel = 2;

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data.
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<Texture> Decode(std::span<const std::uint8_t> bytes, std::string_view name) {
    int w = 0, h = 0;
    auto pixels = DecodePixels(bytes, name, w, h);
    if (!pixels) return std::nullopt;
    Texture texture(std::string(name), w, h);
    texture.MutablePixels() = std::move(*pixels);
    return texture;
}

std::optional<Texture> DecodeOnUse(const std::filesystem::path& file, std::string_view name) {
    // A PNG's size comes first; a JPEG's follows its other headers, which rarely
    // run past the first 64 KiB. Failing there, the whole file is read.
    constexpr std::size_t kHeaderBytes = 64 * 1024;
    std::string whyNot;
    auto start = Files::ReadStart(file, Files::kMaxAssetBytes, kHeaderBytes, &whyNot);
    int w = 0, h = 0, channels = 0;
    auto readsSize = [&](const std::vector<std::uint8_t>& bytes) {
        return !bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX) &&
               stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels);
    };
    bool sized = start && readsSize(start->bytes);
    if (start && !sized && start->bytes.size() < start->size) {
        auto whole = Files::ReadBytes(file, Files::kMaxAssetBytes, &whyNot);
        start = whole ? std::optional<Files::FileStart>({std::move(*whole), start->size}) : std::nullopt;
        sized = start && readsSize(start->bytes);
    }
    if (!start) {
        Log::Warning("Image '{}' cannot be read: {}", name, whyNot);
        return std::nullopt;
    }
    if (!sized) {
        Log::Warning("Image '{}' is not a readable PNG or JPEG: {}", name,
                     start->bytes.empty() ? "no data" : stbi_failure_reason());
        return std::nullopt;
    }
    // The header alone is trusted for the size, so a broken file must not claim a huge one.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Log::Warning("Image '{}' claims a size of {}x{}, more than the game ever draws", name, w, h);
        return std::nullopt;
    }
    // The file is read again when the pixels are needed rather than kept: most
    // pictures are decoded soon after, and those never shown cost nothing.
    Texture::Decoder decode = [file, label = std::string(name), w, h]() -> std::optional<std::vector<Color32>> {
        std::string why;
        const auto again = Files::ReadBytes(file, Files::kMaxAssetBytes, &why);
        if (!again) {
            Log::Warning("Image '{}' cannot be read: {}", label, why);
            return std::nullopt;
        }
        int dw = 0, dh = 0;
        auto pixels = DecodePixels(*again, label, dw, dh);
        if (pixels && (dw != w || dh != h)) return std::nullopt;
        return pixels;
    };
    return Texture(std::string(name), w, h, std::move(decode));
}

bool LoadInto(Texture& texture, std::span<const std::uint8_t> bytes) {
    auto decoded = Decode(bytes, texture.name);
    if (!decoded) return false;
    unsigned version = texture.version;
    decoded->name = texture.name;
    texture = std::move(*decoded);
    texture.version = version + 1;
    return true;
}

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
    std::vector<std::uint8_t> out;
    const int w = texture.Width(), h = texture.Height();
    if (w == 0 || h == 0) return out;
    z_stream zip{};
    // A low level: several times faster than the default for a few percent more bytes.
    if (deflateInit(&zip, kPngLevel) != Z_OK) return out;

    out.assign(kPngSignature.begin(), kPngSignature.end());
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(w));
    AppendBigEndian(header, static_cast<std::uint32_t>(h));
    // 8 bits a channel, RGBA, deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AppendChunk(out, "IHDR", header);

    // The image data is packed a row at a time straight into its chunk, so no
    // copy of the whole picture is made besides the file itself.
    const std::size_t lengthAt = out.size();
    AppendBigEndian(out, 0);
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> row(stride + 1);
    const Color32 none{0, 0, 0, 0};
    int status = Z_OK;
    for (int y = h - 1; y >= 0 && status == Z_OK; --y) {
        // Each row "Up"-filtered against the file's row before it (the texture's row
        // above; zeros for the first): salon pictures are mostly smooth vertically,
        // and one fixed filter keeps the encoder a single pass.
        const Color32* pixels = &texture.Pixels()[static_cast<std::size_t>(y) * w];
        const Color32* before = y + 1 < h ? &texture.Pixels()[static_cast<std::size_t>(y + 1) * w] : nullptr;
        std::uint8_t* dst = row.data();
        *dst++ = 2;
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixels[x], u = before ? before[x] : none;
            *dst++ = static_cast<std::uint8_t>(c.r - u.r);
            *dst++ = static_cast<std::uint8_t>(c.g - u.g);
            *dst++ = static_cast<std::uint8_t>(c.b - u.b);
            *dst++ = static_cast<std::uint8_t>(c.a - u.a);
        }
        zip.next_in = row.data();
        zip.avail_in = static_cast<uInt>(row.size());
        const int flush = y == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            const std::size_t at = out.size();
            out.resize(at + std::max<std::size_t>(stride, 16 * 1024));
            zip.next_out = out.data() + at;
            zip.avail_out = static_cast<uInt>(out.size() - at);
            status = deflate(&zip, flush);
            out.resize(out.size() - zip.avail_out);
            // A full output may hide more to come; room left over means the row is taken.
        } while (zip.avail_out == 0 && status == Z_OK);
        // No progress possible: the row was taken and nothing more is due yet.
        if (status == Z_BUF_ERROR && flush == Z_NO_FLUSH) status = Z_OK;
    }
    deflateEnd(&zip);
    if (status != Z_STREAM_END) return {};

    const std::size_t typeAt = lengthAt + 4;
    const std::uint32_t length = static_cast<std::uint32_t>(out.size() - typeAt - 4);
    for (int i = 0; i < 4; ++i) out[lengthAt + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    // The checksum covers the type and the data.
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    AppendBigEndian(out, static_cast<std::uint32_t>(crc));
    AppendChunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality) {
    std::vector<std::uint8_t> out;
    if (texture.Width() == 0 || texture.Height() == 0) return out;
    auto rows = TopDownRgb(texture);
    if (!stbi_write_jpg_to_func(Append, &out, texture.Width(), texture.Height(), 3, rows.data(),
                                std::clamp(quality, 1, 100)))
        out.clear();
    return out;
}

bool Save(const Texture& texture, const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::vector<std::uint8_t> bytes;
    if (ext == ".png")
        bytes = EncodePng(texture);
    else if (ext == ".jpg" || ext == ".jpeg")
        bytes = EncodeJpeg(texture);
    else {
        Log::Error("Image {}: only .png, .jpg and .jpeg files can be written", path.string());
        return false;
    }
    if (bytes.empty()) {
        Log::Error("Image {}: the texture '{}' ({}x{}) could not be encoded", path.string(), texture.name,
                   texture.Width(), texture.Height());
        return false;
    }
    return Files::WriteAtomically(path, bytes);
}

}  // namespace engine::ImageCodec
