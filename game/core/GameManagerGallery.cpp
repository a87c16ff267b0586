// Photos and the gallery: the camera tool's shutter takes a photo of the seated
// customer, shows it on the photo screen, copies it to the device's picture
// gallery and stores it in "Photos/" with the style beside it, so the gallery
// can reopen the customer as photographed. The gallery lists the stored photos
// newest first; each entry loads its own picture when it nears the view.
#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/character/CharacterScript.h"
#include "game/core/CharacterLoader.h"
#include "game/core/CharacterSelectorUI.h"
#include "game/core/GameManager.h"
#include "game/core/PhotoFiles.h"
#include "game/photo/PhotoPrefab.h"
#include "game/photo/ShareButton.h"
#include "game/progression/ProgressionSystem.h"
#include "game/services/GameInterface.h"
#include "game/tools/toolSelector.h"

namespace fs = std::filesystem;

namespace game {

namespace {

// The photo reward, paid once a salon visit.
constexpr std::int32_t kPhotoCoins = 10;
constexpr float kPhotoXp = 4;

// The gallery's grid: entries newest first, left to right, top to bottom.
constexpr int kGalleryColumns = 3;
constexpr float kGalleryCellWidth = 360;
constexpr float kGalleryCellHeight = 380;

void ShowTexture(const engine::Handle<engine::SceneObject>& object, const engine::TextureRef& texture) {
    if (auto* image = object ? object->GetComponent<engine::ui::Image>() : nullptr)
        image->sprite = texture ? engine::Sprite::FromTexture(texture) : nullptr;
}

}  // namespace

void GameManager::CameraClick() {
    if (auto* progression = ProgressionSystem::Of(this); progression && !progression->photoXpExhausted) {
        progression->playerCoin += kPhotoCoins;
        progression->currentXp += kPhotoXp;
        progression->photoXpExhausted = true;
    }
    if (auto* selector = game ? game->GetComponent<toolSelector>() : nullptr) selector->DeselectTool();
    ShootPicture();
    SavePhotoToGallery(false);
    SaveHair(false);
    if (auto* animator = cameraTool ? cameraTool->GetComponent<engine::Animator>() : nullptr)
        animator->SetTrigger("takePhoto");
}

void GameManager::ShootPicture() {
    if (watermarkGO) watermarkGO->SetActive(true);
    if (auto* script = character ? character->GetComponent<CharacterScript>() : nullptr)
        script->characterChangesMade = true;
    if (draggedItem) GetScene().Destroy(*draggedItem);
    draggedItem.Reset();
    PhotoFiles::MakeFolder(GetApp().DataFolder() / "Photos" / "Last");
    Capture();
    ShowTexture(photoImage, tempPhotoNoWatermark);
    ShowTexture(toolPhotoSprite, tempPhotoNoWatermark);
    if (cameraFlash && !CalmModeOn())
        GetScene().Instantiate(cameraFlash, {}, {}, mainUI ? mainUI->transform.Parent() : nullptr);
    SetPhotoEnable(true);
    // The customer is photographed mid-work: its selector card starts fresh until it leaves.
    const auto* selector = characterSelectorUI ? characterSelectorUI->GetComponent<CharacterSelectorUI>() : nullptr;
    if (CharacterLoader* entry = selector ? selector->Entry(lastSelectedDoll) : nullptr) entry->photoPath.clear();
    if (auto* services = GameInterface::Instance()) {
        // The maker's other apps pop up over the photo like an advert: not in calm mode.
        if (!CalmModeOn()) services->ShowCrossPromo();
        services->CustomAnalyticsLogEvent("takephoto");
    }
    SaveEverything();
}

void GameManager::SavePhoto() {
    engine::Log::Info("Camera clicked!");
    photoWritten_ = false;
    PhotoFiles::MakeFolder(GetApp().DataFolder() / "Photos");
    if (!tempPhoto) {
        engine::Log::Warning("GameManager: no photo was taken; nothing is stored");
        return;
    }
    const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(*tempPhoto);
    const std::string path = SnapshotName(false);
    // The stored photo follows the device gallery's answer, whatever it was.
    auto store = [this, &png, &path](bool success, const std::string& storedPath) {
        photoWritten_ = engine::Files::WriteAtomically(path, png);
        engine::Log::Info("Media save result: {} {}", success ? "True" : "False", storedPath);
        if (!photoWritten_) engine::Log::Warning("GameManager: photo {} could not be stored", path);
    };
    if (pictureGallery)
        pictureGallery->Save(png, kAlbumName, path, store);
    else
        store(false, "");
    if (auto* effects = GetComponent<engine::AudioSource>(); effects && toggleSound)
        effects->PlayOneShot(photoTakeSound);
}

void GameManager::OpenPhotoGallery() {
    isPhotoLoadingInProgress = false;
    if (mainUI) mainUI->SetActive(false);
    if (photoGalleryUI) photoGalleryUI->SetActive(true);
    LoadedTexture.clear();
    for (const auto& entry : InstancedPhotos)
        if (entry) GetScene().Destroy(*entry);
    InstancedPhotos.clear();
    LoadImages();
    if (auto* content = parentObject ? parentObject->GetComponent<engine::ui::RectTransform>() : nullptr) {
        const auto rows = (InstancedPhotos.size() + kGalleryColumns - 1) / kGalleryColumns;
        content->sizeDelta.y = static_cast<float>(rows) * kGalleryCellHeight;
    }
    for (std::size_t i = 0; i < InstancedPhotos.size(); ++i) {
        auto* rect = InstancedPhotos[i] ? InstancedPhotos[i]->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) continue;
        const auto column = static_cast<float>(i % kGalleryColumns);
        const auto row = static_cast<float>(i / kGalleryColumns);
        rect->anchoredPosition = {(column - (kGalleryColumns - 1) / 2.0f) * kGalleryCellWidth,
                                  -(row + 0.5f) * kGalleryCellHeight};
    }
    if (noPhotoYetUI) noPhotoYetUI->SetActive(InstancedPhotos.empty());
    if (auto* services = GameInterface::Instance()) services->CustomAnalyticsLogEvent("opengallery");
}

void GameManager::LoadImages() {
    if (!photoPrefab || !parentObject) {
        engine::Log::Warning("GameManager: the gallery has no entry template or list to fill");
        return;
    }
    const std::vector<PhotoFiles::Picture> pictures = PhotoFiles::PicturesIn(GetApp().DataFolder() / "Photos");
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        engine::SceneObject* entry = GetScene().Instantiate(photoPrefab, {}, {}, &parentObject->transform);
        if (!entry) return;
        // Photo1 is the newest: a stable path for scripts.
        entry->name = "Photo" + std::to_string(InstancedPhotos.size() + 1);
        const std::string path = it->path.string();
        auto* prefab = entry->GetComponent<PhotoPrefab>();
        if (prefab) prefab->photoFileName = path;
        if (auto* share = entry->GetComponentInChildren<ShareButton>(true)) share->photoPath = path;
        const bool reopenable = PhotoFiles::HasStyleBeside(it->path);
        if (!reopenable) engine::Log::Info("GameManager: photo {} has no style beside it; it cannot be reopened", path);
        if (prefab) prefab->SetReopenable(reopenable);
        InstancedPhotos.emplace_back(entry);
    }
}

}  // namespace game
