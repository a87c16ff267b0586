#include "game/photo/ShareButton.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/core/CharacterLoader.h"
#include "game/core/GameManager.h"
#include "game/core/PhotoFiles.h"
#include "game/services/GrownUpGate.h"

namespace fs = std::filesystem;

namespace game {

namespace {

std::string Base(const std::string& picturePath) {
    return picturePath.size() > 4 ? picturePath.substr(0, picturePath.size() - 4) : picturePath;
}

}  // namespace

std::string ShareButton::StyleFileOf(const std::string& picturePath) { return Base(picturePath) + ".bytes"; }

void ShareButton::ClickShare() {
    auto* manager = GameManager::Instance();
    auto* gate = GrownUpGate::Find(GetScene());
    if (!manager || !manager->fileSharer || !gate) {
        // A way out of the game is never one tap away for a child.
        engine::Log::Warning("ShareButton: no grown-up gate or way to share here; {} is not shared", photoPath);
        return;
    }
    gate->Ask([sharer = manager->fileSharer, path = photoPath] {
        if (!sharer->Share(path, kShareSubject, kShareText))
            engine::Log::Warning("ShareButton: {} could not be shared", path);
    });
}

void ShareButton::DeletePhoto() {
    if (photoPath.empty()) return;
    PhotoFiles::RemoveSet(photoPath);
    engine::Log::Info("ShareButton: deleted {}", photoPath);
    if (photo) photo->SetActive(false);
}

void ShareButton::Load() {
    auto* manager = GameManager::Instance();
    if (!manager || manager->isLoading) return;
    Reopen();
}

void ShareButton::LoadFromCharSelect() { Reopen(); }

void ShareButton::Reopen() {
    auto* manager = GameManager::Instance();
    if (!manager) return;
    photoName = CharacterLoader::PhotoNameOf(photoPath, GetApp().DataFolder().string());
    const char last = photoName.empty() ? '\0' : photoName.back();
    std::error_code ec;
    if (last < '1' || last > '9' || !fs::is_regular_file(StyleFileOf(photoPath), ec)) {
        engine::Log::Warning("ShareButton: {} has no style to reopen", photoPath);
        return;
    }
    manager->dollToSelect = last - '0';
    manager->photoName = photoName;
    manager->LoadFromPhoto();
}

}  // namespace game
