/*
 * Acts on one photo through its path: sharing is handed to the gate as a callback, deleting goes
 * to PhotoFiles, and both load entries end in Reopen. Reopen checks the photo first and only then
 * leaves the customer and photo name in the GameManager, where LoadFromPhoto is started last.
 */
#include "game/photo/ShareButton.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/core/CharacterLoader.h"
#include "game/core/GameManager.h"
#include "game/core/PhotoFiles.h"
#include "game/services/GrownUpGate.h"

namespace game {

void ShareButton::ClickShare() {
    auto* manager = GameManager::Instance();
    auto* gate = GrownUpGate::Find(GetScene());
    if (!manager || !manager->fileSharer || !gate) {
        // A way out of the game is never one tap away for a child.
        engine::Log::Warning("ShareButton: no grown-up gate or way to share here; {} is not shared", photoPath);
        return;
    }
    // The callback captures the sharer and the path by value, so it uses nothing of this button
    // when the gate runs it.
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
    // A number below 1 counts as no customer; leaving here keeps the manager's current selection
    // untouched.
    const int customer = PhotoFiles::DigitFromEnd(photoName, 1);
    if (customer < 1 || !PhotoFiles::HasStyleBeside(photoPath)) {
        engine::Log::Warning("ShareButton: {} has no style to reopen", photoPath);
        return;
    }
    manager->dollToSelect = customer;
    manager->photoName = photoName;
    manager->LoadFromPhoto();
}

}  // namespace game
