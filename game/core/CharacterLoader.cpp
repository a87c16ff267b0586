/*
 * Keeps one customer's entry in the selector in step with photoPath: a path means there is a last
 * style to reopen, an empty one a fresh start. Start drops a path whose file is missing. Update
 * derives resetToDefault, the default picture and the reset button from the path each frame, so
 * clearing the path is enough to turn the entry back. LoadCharacter passes a press on to the
 * GameManager, and ResetCharacter deletes the stored files.
 */
#include "game/core/CharacterLoader.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/PhotoFiles.h"
#include "game/hair/HairPool.h"

namespace fs = std::filesystem;

namespace game {

std::string CharacterLoader::PhotoNameOf(const std::string& path, const std::string& dataFolder) {
    const std::string prefix = dataFolder + "/Photos/";
    // A path outside the Photos folder keeps just its file name. The dot is looked for after the
    // folder is gone, so a dot in the data folder's name cuts nothing off.
    std::string name = path.starts_with(prefix) ? path.substr(prefix.size()) : fs::path(path).filename().string();
    if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

void CharacterLoader::Start() {
    std::error_code ec;
    if (!photoPath.empty() && !fs::is_regular_file(photoPath, ec)) {
        engine::Log::Info("CharacterLoader: {} is gone; customer {} starts fresh", photoPath, defaultSave);
        photoPath.clear();
    }
}

void CharacterLoader::Update() {
    resetToDefault = photoPath.empty();
    if (resetToDefault)
        if (auto* image = picture ? picture->GetComponent<engine::ui::Image>() : nullptr;
            image && image->sprite != defaultPicture)
            image->sprite = defaultPicture;
    // The button must show exactly when resetToDefault is false, so equal values mean it is out of
    // date.
    if (resetButton && resetButton->ActiveSelf() == resetToDefault) resetButton->SetActive(!resetToDefault);
}

void CharacterLoader::LoadCharacter() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->isLoading) return;
    if (resetToDefault) {
        manager->PressPlay(defaultSave, defaultClothing);
    } else {
        photoName = PhotoNameOf(photoPath, GetApp().DataFolder().string());
        // The extension is already off, so the customer's digit is the last character:
        // "Last/snap_..._4" gives 4.
        const int customer = PhotoFiles::DigitFromEnd(photoName, 1);
        if (customer < 1) {
            // A picture not named by the game: start its entry fresh rather than seat nobody.
            engine::Log::Warning("CharacterLoader: {} names no customer; customer {} starts fresh", photoPath,
                                 defaultSave);
            manager->PressPlay(defaultSave, defaultClothing);
            return;
        }
        manager->dollToSelect = customer;
        manager->photoName = photoName;
        manager->LoadFromPhoto();
    }
    if (auto* pool = manager->hairPool ? manager->hairPool->GetComponent<HairPool>() : nullptr;
        pool && !pool->IsEnabled())
        pool->SetEnabled(true);
}

void CharacterLoader::ResetCharacter(std::int32_t n) {
    if (photoPath.empty()) return;
    const fs::path last = GetApp().DataFolder() / "Photos" / "Last";
    std::error_code ec;
    // A missing folder sets ec, and the loop body does not run.
    for (fs::directory_iterator it(last, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The picture (…_4.png), the main style file (…_4.bytes) and the raw
        // style file (…_4_raw.bytes): a set left half behind would come back.
        const bool picture = name.ends_with(".png") && PhotoFiles::DigitFromEnd(name, 5) == n;
        // The raw file ends in ".bytes" too, so it is kept out here. The digit sits just before
        // the ending: ".bytes" has 6 characters, which puts it 7th from the end, and "_raw.bytes"
        // has 10, which puts it 11th.
        const bool style =
            name.ends_with(".bytes") && !name.ends_with("_raw.bytes") && PhotoFiles::DigitFromEnd(name, 7) == n;
        const bool raw = name.ends_with("_raw.bytes") && PhotoFiles::DigitFromEnd(name, 11) == n;
        if (!picture && !style && !raw) continue;
        std::error_code removeError;
        if (!fs::remove(it->path(), removeError))
            engine::Log::Warning("CharacterLoader: could not remove {}: {}", it->path().string(),
                                 removeError.message());
    }
    photoPath.clear();
}

}  // namespace game
