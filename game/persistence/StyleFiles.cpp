#include "game/persistence/StyleFiles.h"

#include <array>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/Check.h"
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
    return fs::exists(fs::symlink_status(raw, ec));
}

fs::path StyleFiles::PairRecord() const {
    constexpr std::string_view kMainExtension = ".bytes";
    std::string base = main.filename().string();
    if (SALON_CHECK(base.ends_with(kMainExtension))) base.resize(base.size() - kMainExtension.size());
    return main.parent_path() / ("." + base + ".pair");
}

namespace {

constexpr std::uintmax_t kMaxPairRecordBytes = 4 * engine::Files::kKiB;
constexpr std::string_view kPairRecordHeader = "style pair 1";

std::optional<std::vector<std::uint8_t>> ReadStyleFile(const fs::path& path, std::uintmax_t maxBytes) {
    std::string whyNot;
    auto bytes = engine::Files::ReadBytes(path, maxBytes, &whyNot);
    if (!bytes) engine::Log::Warning("Cannot read style file {}", whyNot);
    return bytes;
}

// FNV-1a, taken a word at a time and mixed: enough to tell the new file of a
// save from the old one, and quick beside the disk writes.
std::uint64_t Fingerprint(std::span<const std::uint8_t> bytes) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = 14695981039346656037ull ^ bytes.size();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * kPrime;
        hash ^= hash >> 29;
    }
    for (; at < bytes.size(); ++at) hash = (hash ^ bytes[at]) * kPrime;
    return hash;
}

// One of the two files while a save replaces it.
struct Swap {
    fs::path target;
    fs::path temporary;
    std::uintmax_t size = 0;
    std::uint64_t fingerprint = 0;
    bool hadOld = false;

    fs::path Kept() const { return target.string() + ".prev"; }

    // Whether the file in place is the one this save writes.
    bool Done(std::uintmax_t maxBytes) const {
        std::error_code ec;
        if (!fs::is_regular_file(target, ec) || fs::file_size(target, ec) != size || ec) return false;
        auto bytes = engine::Files::ReadBytes(target, maxBytes);
        return bytes && Fingerprint(*bytes) == fingerprint;
    }
    bool Pending() const {
        std::error_code ec;
        return fs::is_regular_file(fs::symlink_status(temporary, ec)) && fs::file_size(temporary, ec) == size && !ec;
    }
};

// A link to (else a copy of) `from` at `to`, which the rename of a new file over
// `from` leaves holding the old one.
bool KeepCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::remove(to, ec);
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) engine::Log::Error("Style files: cannot keep {} aside as {}: {}", from.string(), to.string(), ec.message());
    return !ec;
}

// The header, then for the main file and then the raw file a line with the
// temporary's name (which may hold spaces) and a line with its size, its
// fingerprint and whether an old file was there.
std::string RecordText(const std::array<Swap, 2>& swaps) {
    std::string text(kPairRecordHeader);
    text += '\n';
    for (const Swap& s : swaps)
        text += fmt::format("{}\n{} {:016x} {}\n", s.temporary.filename().string(), s.size, s.fingerprint,
                            s.hadOld ? 1 : 0);
    return text;
}

// The record's two swaps, in the order main, raw; nullopt when it is not one
// we wrote for this pair. Every name in it must be a temporary of its own
// target, so a planted record cannot move any other file.
std::optional<std::array<Swap, 2>> ParseRecord(const std::string& text, const StyleFiles& files) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kPairRecordHeader) return std::nullopt;
    std::array<Swap, 2> swaps;
    const fs::path targets[] = {files.main, files.raw};
    for (int i = 0; i < 2; ++i) {
        std::string temporary;
        if (!std::getline(in, temporary) || temporary.find('/') != std::string::npos || !std::getline(in, line))
            return std::nullopt;
        swaps[i].target = targets[i];
        swaps[i].temporary = targets[i].parent_path() / temporary;
        if (!engine::Files::IsTemporaryOf(swaps[i].temporary, targets[i])) return std::nullopt;
        std::istringstream facts(line);
        std::string fingerprint;
        int hadOld = -1;
        if (!(facts >> swaps[i].size >> fingerprint >> hadOld) || (hadOld != 0 && hadOld != 1) ||
            fingerprint.size() != 16 || fingerprint.find_first_not_of("0123456789abcdef") != std::string::npos)
            return std::nullopt;
        swaps[i].hadOld = hadOld == 1;
        swaps[i].fingerprint = std::stoull(fingerprint, nullptr, 16);
    }
    return swaps;
}

// Puts back the old file of every swap whose new file is already in place.
void RollBack(const std::array<Swap, 2>& swaps) {
    const std::uintmax_t limits[] = {kMaxMainFileBytes, kMaxRawFileBytes};
    for (int i = 0; i < 2; ++i) {
        const Swap& s = swaps[i];
        if (!s.Done(limits[i])) continue;
        std::error_code ec;
        if (s.hadOld)
            fs::rename(s.Kept(), s.target, ec);
        else
            fs::remove(s.target, ec);
        if (ec) engine::Log::Error("Style files: cannot put back the previous {}: {}", s.target.string(), ec.message());
    }
    engine::Files::SyncFolder(swaps[0].target.parent_path());
}

// A save that was cut short: when every new file is in place or still whole
// in its temporary, the renames are finished; otherwise the old pair comes back.
void FinishOrUndo(const std::array<Swap, 2>& swaps) {
    const fs::path& main = swaps[0].target;
    const bool complete = swaps[0].Done(kMaxMainFileBytes) || swaps[0].Pending();
    if (complete && (swaps[1].Done(kMaxRawFileBytes) || swaps[1].Pending())) {
        std::error_code ec;
        for (const Swap& s : swaps)
            if (!ec && s.Pending()) fs::rename(s.temporary, s.target, ec);
        engine::Files::SyncFolder(main.parent_path());
        if (!ec) {
            engine::Log::Info("Style files: finished the save of {} that was cut short", main.string());
            return;
        }
        engine::Log::Error("Style files: cannot finish the save of {}: {}", main.string(), ec.message());
    }
    RollBack(swaps);
    engine::Log::Warning("Style files: a save of {} was cut short; the previous style is kept", main.string());
}

// Temporaries and old copies of this pair's files, which only an unfinished save leaves.
void RemoveLeftovers(const StyleFiles& files) {
    std::error_code ec;
    const fs::path record = files.PairRecord();
    for (fs::directory_iterator it(files.main.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (engine::Files::IsTemporaryOf(p, files.main) || engine::Files::IsTemporaryOf(p, files.raw) ||
            engine::Files::IsTemporaryOf(p, record)) {
            std::error_code removeError;
            fs::remove(p, removeError);
        }
    }
    for (const fs::path& target : {files.main, files.raw}) fs::remove(target.string() + ".prev", ec);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> StyleFiles::ReadMain() const { return ReadStyleFile(main, kMaxMainFileBytes); }

std::optional<std::vector<std::uint8_t>> StyleFiles::ReadRaw() const { return ReadStyleFile(raw, kMaxRawFileBytes); }

void StyleFiles::Settle() const {
    const fs::path record = PairRecord();
    std::error_code ec;
    if (fs::exists(fs::symlink_status(record, ec))) {
        std::string whyNot;
        auto text = engine::Files::ReadText(record, kMaxPairRecordBytes, &whyNot);
        auto swaps = text ? ParseRecord(*text, *this) : std::nullopt;
        if (swaps) {
            FinishOrUndo(*swaps);
        } else {
            // We write the record whole or not at all, so this one is not ours;
            // nothing in it can be trusted, and the pair is kept as it stands.
            engine::Log::Warning("Style files: ignoring {}: {}", record.string(),
                                 text ? "not a record of this style's save" : whyNot);
        }
        fs::remove(record, ec);
    }
    RemoveLeftovers(*this);
}

bool StyleFiles::Write(std::span<const std::uint8_t> mainBytes, std::span<const std::uint8_t> rawBytes,
                       const std::optional<fs::path>& backupOfMain, fs::path* failed) const {
    auto fail = [&](const fs::path& what) {
        if (failed) *failed = what;
        return false;
    };
    Settle();
    std::error_code ec;
    std::array<Swap, 2> swaps{Swap{main, {}, mainBytes.size(), Fingerprint(mainBytes), MainExists()},
                              Swap{raw, {}, rawBytes.size(), Fingerprint(rawBytes), false}};
    swaps[1].hadOld = fs::is_regular_file(fs::symlink_status(raw, ec));

    auto mainTemp = engine::Files::WriteTemporary(main, mainBytes);
    if (!mainTemp) return fail(main);
    swaps[0].temporary = *mainTemp;
    auto rawTemp = engine::Files::WriteTemporary(raw, rawBytes);
    if (!rawTemp) {
        fs::remove(*mainTemp, ec);
        return fail(raw);
    }
    swaps[1].temporary = *rawTemp;

    bool backedUp = false;
    auto abandon = [&](const fs::path& what) {
        RemoveLeftovers(*this);
        if (backedUp) fs::remove(*backupOfMain, ec);
        return fail(what);
    };
    if (backupOfMain && swaps[0].hadOld) {
        if (!KeepCopy(main, *backupOfMain)) return abandon(*backupOfMain);
        backedUp = true;
    }
    for (const Swap& s : swaps)
        if (s.hadOld && !KeepCopy(s.target, s.Kept())) return abandon(s.Kept());

    // From the moment the record is on disk, Settle can finish or undo this save.
    const fs::path record = PairRecord();
    if (!engine::Files::WriteAtomically(record, RecordText(swaps))) return abandon(record);
    // Both renames, then one flush of the folder: until the record is removed,
    // Settle can tell which of them reached the disk.
    for (const Swap& s : swaps) {
        fs::rename(s.temporary, s.target, ec);
        if (ec) {
            engine::Log::Error("Style files: cannot replace {}: {}", s.target.string(), ec.message());
            RollBack(swaps);
            fs::remove(record, ec);
            return abandon(s.target);
        }
    }
    engine::Files::SyncFolder(main.parent_path());
    fs::remove(record, ec);
    for (const Swap& s : swaps) fs::remove(s.Kept(), ec);
    return true;
}

bool StyleFiles::WriteMain(std::span<const std::uint8_t> mainBytes) const {
    Settle();
    return engine::Files::WriteAtomically(main, mainBytes);
}

}  // namespace game::persistence
