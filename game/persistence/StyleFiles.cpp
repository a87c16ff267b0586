#include "game/persistence/StyleFiles.h"

#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

namespace game::persistence {

namespace fs = std::filesystem;

StyleFiles StyleFiles::At(const fs::path& folder, std::string_view baseName) {
    std::string base(baseName);
    return {folder / (base + ".bytes"), folder / (base + "_raw.bytes")};
}

bool StyleFiles::MainExists() const {
    std::error_code ec;
    return fs::is_regular_file(main, ec);
}

bool StyleFiles::RawExists() const {
    std::error_code ec;
    return fs::is_regular_file(raw, ec);
}

namespace {

std::optional<std::vector<std::uint8_t>> ReadStyleFile(const fs::path& path, std::uintmax_t maxBytes) {
    std::string whyNot;
    auto bytes = engine::Files::ReadBytes(path, maxBytes, &whyNot);
    if (!bytes) engine::Log::Warning("Cannot read style file {}", whyNot);
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> StyleFiles::ReadMain() const { return ReadStyleFile(main, kMaxMainFileBytes); }

std::optional<std::vector<std::uint8_t>> StyleFiles::ReadRaw() const { return ReadStyleFile(raw, kMaxRawFileBytes); }

bool StyleFiles::Write(std::span<const std::uint8_t> mainBytes, std::span<const std::uint8_t> rawBytes,
                       const std::optional<fs::path>& backupOfMain) const {
    std::error_code ec;
    auto mainTemp = engine::Files::WriteTemporary(main, mainBytes);
    if (!mainTemp) return false;
    auto rawTemp = engine::Files::WriteTemporary(raw, rawBytes);
    if (!rawTemp) {
        fs::remove(*mainTemp, ec);
        return false;
    }

    // Keep the previous main file aside until the raw file is in place too, so
    // that a failure between the two renames can put it back.
    const bool hadMain = MainExists();
    fs::path kept = backupOfMain ? *backupOfMain : fs::path(main.string() + ".prev");
    if (hadMain) {
        if (backupOfMain) {
            fs::rename(main, kept, ec);
        } else {
            fs::remove(kept, ec);
            fs::create_hard_link(main, kept, ec);
            if (ec) fs::copy_file(main, kept, fs::copy_options::overwrite_existing, ec);
        }
        if (ec) {
            engine::Log::Error("Style files: cannot keep {} aside as {}: {}", main.string(), kept.string(),
                               ec.message());
            fs::remove(*mainTemp, ec);
            fs::remove(*rawTemp, ec);
            return false;
        }
    }
    auto restore = [&] {
        std::error_code ignored;
        if (hadMain)
            fs::rename(kept, main, ignored);
        else
            fs::remove(main, ignored);
    };
    if (!engine::Files::CommitTemporary(*mainTemp, main)) {
        if (hadMain) {
            if (backupOfMain)
                fs::rename(kept, main, ec);
            else
                fs::remove(kept, ec);
        }
        fs::remove(*rawTemp, ec);
        return false;
    }
    if (!engine::Files::CommitTemporary(*rawTemp, raw)) {
        restore();
        return false;
    }
    if (hadMain && !backupOfMain) fs::remove(kept, ec);
    return true;
}

}  // namespace game::persistence
