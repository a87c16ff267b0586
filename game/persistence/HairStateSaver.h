// HairStateSaver: the customer's style on disk. It sits on the customer beside
// CharacterScript and writes or reads one style as a pair of files: the main file
// (the records, MS-NRBF) and the raw file (control points and colours). A style is
// the state of a photo (data folder "Photos/"), the customer's last state ("Photos/
// Last/") or a preset: shipped as the resources "HairStyles/" + fileName (+ "_raw"),
// with an authoring copy under the assets folder's "Resources/HairStyles/" that
// wins over the resources when present.
//
// Callers (the customer's save and load hooks):
//   save: Clear(), fill hairSaveData_rev and hairRawData_rev, then SaveToPhotos or
//         SaveHairStyle. A save replaces both files or, on failure, neither.
//   load: set fileName, then LoadFromPhotos or LoadHairStyle; saveVersion then says
//         which records hold the style: 1 hairSaveData_rev + hairRawData_rev,
//         anything else hairSaveData (empty when nothing was found).
// The photo names are the game manager's; the saver takes them as arguments.
// Main thread only; every operation blocks until its files are read or written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "game/persistence/SaveRecords.h"
#include "game/persistence/StyleFiles.h"

namespace game {

class HairStateSaver : public engine::Component {
public:
    using SaveData_HairStyle_Rev = persistence::SaveData_HairStyle_Rev;
    using SaveData_HairStyle = persistence::SaveData_HairStyle;
    using SaveObject_Rev = persistence::SaveObject_Rev;
    using SaveObject = persistence::SaveObject;
    using ColorState = persistence::ColorState;
    using SaveAccessoryObject = persistence::SaveAccessoryObject;
    using AccessoryLocation = persistence::AccessoryLocation;
    using SaveData_RawHairData = persistence::SaveData_RawHairData;

    // GameManager.photoName and GameManager.lastPhotoName: the base names
    // ("snap_{time}_{customer}") of the selected photo and of the last state.
    struct PhotoNames {
        std::string photoName;
        std::string lastPhotoName;
    };

    std::string fileName = "hairstyle_001";
    SaveData_HairStyle hairSaveData;
    SaveData_HairStyle_Rev hairSaveData_rev;
    SaveData_RawHairData hairRawData_rev;
    std::int32_t saveVersion = -1;

    // New empty records and saveVersion -1; the raw arrays stay as they are.
    void Clear();

    // The preset `fileName` as the authoring copy; an existing main file is first
    // moved to "<fileName>.backup<yyyyMMddHHmmss>". False (logged) if not written.
    bool SaveHairStyle();
    // The last state (backButton) or the photo state. False (logged) if not written.
    bool SaveToPhotos(bool backButton, const PhotoNames& names);

    // The last state (falling back to the preset when it has no main file) or the preset.
    void LoadHairStyle(bool loadLast, const PhotoNames& names = {});
    // The photo state, falling back to the preset when it is missing or unreadable.
    void LoadFromPhotos(const PhotoNames& names);

    // The folders of the three kinds of style.
    std::filesystem::path PhotoFolder() const;
    std::filesystem::path LastFolder() const;
    std::filesystem::path PresetFolder() const;

private:
    using Bytes = std::optional<std::vector<std::uint8_t>>;
    struct StyleSource;

    bool Save(const std::filesystem::path& folder, const std::string& name, bool keepBackup);
    void LoadPreset();
    // Reads a style in the layout its files show (revised when there is raw
    // data, else old) and sets saveVersion. With `presetOnError`, a main file
    // that cannot be read gives the preset instead.
    void LoadPair(const StyleSource& source, const std::string& name, bool presetOnError);
    // LoadPair on the style `name` in `folder`, after finishing or undoing a
    // save of it that was cut short; false when there is no main file to read.
    bool LoadFromFolder(const std::filesystem::path& folder, const std::string& name, bool presetOnError);
    // Log "Deserialize error of <name>. <why>" and return false when the stream is
    // unreadable; the records then stay the empty ones of Clear().
    bool DeserializeRev(const std::string& name, const Bytes& bytes);
    bool DeserializeOld(const std::string& name, const Bytes& bytes);
    void ReadRaw(const std::string& where, const Bytes& bytes);
};

}  // namespace game
