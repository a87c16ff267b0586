#include "game/persistence/HairStateSaver.h"

#include <ctime>
#include <functional>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/persistence/RawHairFile.h"
#include "game/persistence/StyleStream.h"
#include "game/persistence/nrbf/Error.h"

namespace game {

namespace fs = std::filesystem;
using persistence::RawHairFile;
using persistence::StyleFiles;
using persistence::StyleStream;

namespace {

constexpr const char* kPresetResources = "HairStyles/";

// yyyyMMddHHmmss in local time, from one reading of the clock so that the parts
// cannot straddle a change of second, minute or day.
std::string BackupStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

}  // namespace

fs::path HairStateSaver::PhotoFolder() const { return GetApp().DataFolder() / "Photos"; }
fs::path HairStateSaver::LastFolder() const { return GetApp().DataFolder() / "Photos" / "Last"; }
fs::path HairStateSaver::PresetFolder() const { return GetApp().AssetsFolder() / "Resources" / "HairStyles"; }

void HairStateSaver::Clear() {
    hairSaveData = {};
    hairSaveData_rev = {};
    saveVersion = -1;
}

bool HairStateSaver::SaveHairStyle() { return Save(PresetFolder(), fileName, true); }

bool HairStateSaver::SaveToPhotos(bool backButton, const PhotoNames& names) {
    if (backButton) {
        engine::Log::Info("HAIRSAVE LAST GameManager.Instance.lastPhotoName: " + names.lastPhotoName);
        return Save(LastFolder(), names.lastPhotoName, false);
    }
    engine::Log::Info("HAIRSAVE PHOTO GameManager.Instance.photoName: " + names.photoName);
    return Save(PhotoFolder(), names.photoName, false);
}

bool HairStateSaver::Save(const fs::path& folder, const std::string& name, bool keepBackup) {
    // Names come from the game manager and the customer template; a folder part
    // in one must not send a save elsewhere.
    std::string base = engine::Files::PlainName(name);
    if (base.empty()) {
        engine::Log::Error("HairStateSaver: no file name to save the style under (\"{}\")", name);
        return false;
    }
    StyleFiles files = StyleFiles::At(folder, base);
    engine::Log::Info("Saving main data (rev) to " + files.main.string());
    std::vector<std::uint8_t> main = StyleStream::Write(hairSaveData_rev);
    engine::Log::Info("Saving raw data to " + files.raw.string());
    std::vector<std::uint8_t> raw = RawHairFile::Pack(hairRawData_rev);
    std::optional<fs::path> backup;
    if (keepBackup && files.MainExists()) backup = folder / (base + ".backup" + BackupStamp());
    if (!files.Write(main, raw, backup)) {
        engine::Log::Error("HairStateSaver: the style {} was not saved; its previous files are kept", base);
        return false;
    }
    return true;
}

// Where one style's two files come from (a folder, or the resources), as the
// log lines name them and as their bytes are read.
struct HairStateSaver::StyleSource {
    std::string mainWhere, rawWhere;
    bool hasRaw = false;
    std::function<Bytes()> readMain, readRaw;
};

void HairStateSaver::LoadPair(const StyleSource& source, const std::string& name, bool presetOnError) {
    if (source.hasRaw) {
        engine::Log::Info("Loading main data (rev) from " + source.mainWhere);
        if (!DeserializeRev(name, source.readMain()) && presetOnError) {
            engine::Log::Info(".........");
            LoadPreset();
            return;
        }
        engine::Log::Info("Loading raw data from " + source.rawWhere);
        ReadRaw(source.rawWhere, source.readRaw());
        saveVersion = 1;
    } else {
        engine::Log::Info("Loading main data (old) from " + source.mainWhere);
        saveVersion = 0;
        if (!DeserializeOld(name, source.readMain()) && presetOnError) {
            engine::Log::Info(".........");
            LoadPreset();
        }
    }
}

bool HairStateSaver::LoadFromFolder(const fs::path& folder, const std::string& name, bool presetOnError) {
    std::string base = engine::Files::PlainName(name);
    if (base.empty()) return false;
    StyleFiles files = StyleFiles::At(folder, base);
    files.Settle();
    if (!files.MainExists()) return false;
    LoadPair({files.main.string(), files.raw.string(), files.RawExists(), [&files] { return files.ReadMain(); },
              [&files] { return files.ReadRaw(); }},
             base, presetOnError);
    return true;
}

void HairStateSaver::LoadHairStyle(bool loadLast, const PhotoNames& names) {
    Clear();
    if (!loadLast) {
        LoadPreset();
        return;
    }
    if (!LoadFromFolder(LastFolder(), names.lastPhotoName, false)) {
        // As for a photo: a customer whose last state is gone starts from the preset.
        engine::Log::Info("SaveNotFound! Fallback");
        LoadPreset();
    }
}

void HairStateSaver::LoadPreset() {
    Clear();
    if (LoadFromFolder(PresetFolder(), fileName, false)) return;
    const auto& resources = GetApp().GetResources();
    const std::string mainPath = kPresetResources + fileName;
    const std::string rawPath = mainPath + "_raw";
    Bytes raw = resources.LoadBytes(rawPath);
    Bytes main = resources.LoadBytes(mainPath);
    if (!main) return;  // saveVersion stays -1: the customer starts fresh
    LoadPair({mainPath, rawPath, raw.has_value(), [&main] { return main; }, [&raw] { return raw; }}, fileName, false);
}

void HairStateSaver::LoadFromPhotos(const PhotoNames& names) {
    Clear();
    if (!LoadFromFolder(PhotoFolder(), names.photoName, true)) {
        engine::Log::Info("SaveNotFound! Fallback");
        LoadPreset();
    }
}

namespace {
// Reads one layout's records into `into`; an unreadable stream logs the
// "Deserialize error of" line and leaves the empty records of Clear().
template <class Style, class Read>
bool Deserialize(const std::string& name, const std::optional<std::vector<std::uint8_t>>& bytes, Style& into,
                 Read read) {
    try {
        if (!bytes) throw persistence::nrbf::Error("the file cannot be read");
        into = read(*bytes);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning("Deserialize error of " + name + ". " + e.what());
        into = {};
        return false;
    }
}
}  // namespace

bool HairStateSaver::DeserializeRev(const std::string& name, const Bytes& bytes) {
    return Deserialize(name, bytes, hairSaveData_rev, StyleStream::ReadRev);
}

bool HairStateSaver::DeserializeOld(const std::string& name, const Bytes& bytes) {
    return Deserialize(name, bytes, hairSaveData, StyleStream::ReadOld);
}

void HairStateSaver::ReadRaw(const std::string& where, const Bytes& bytes) {
    if (!bytes) {
        engine::Log::Warning("HairStateSaver: cannot read raw data from " + where);
        hairRawData_rev = {};
        return;
    }
    // A raw file cut short still gives its whole strands; what is missing shows
    // as strands without their own data, which strand generation reports.
    if (bytes->empty())
        engine::Log::Warning("HairStateSaver: the raw data at {} is empty: no strand keeps its shape", where);
    else if (auto rest = RawHairFile::Rest(*bytes); !rest.empty())
        engine::Log::Warning(
            "HairStateSaver: the raw data at {} is {} bytes, not whole strands of {}; its last {} "
            "bytes are left out",
            where, bytes->size(), SaveData_RawHairData::kFileBytesPerSlot, rest.size());
    hairRawData_rev = RawHairFile::Unpack(*bytes);
}

}  // namespace game
