/*
 * Holds a gallery entry's picture only while the entry is inside a vertical band. Update drives
 * the cycle: StartLoading reads and decodes on a worker, FinishLoading collects the result on a
 * later frame, and Abort ends a load early. The manager's isPhotoLoadingInProgress lets one entry
 * load at a time, so each way out of loading has to clear it.
 */
#include "game/photo/PhotoPrefab.h"

#include <chrono>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/PhotoFiles.h"

namespace game {

namespace {

// Runs on the worker thread, so it takes its own copy of the path and touches no component state.
// An empty result covers both a failed read and a failed decode.
std::optional<engine::Texture> ReadPicture(std::string path) {
    std::string whyNot;
    const auto bytes = engine::Files::ReadBytes(path, PhotoFiles::kMaxPictureBytes, &whyNot);
    if (!bytes) {
        engine::Log::Warning("PhotoPrefab: photo not read: {}", whyNot);
        return std::nullopt;
    }
    return engine::ImageCodec::Decode(*bytes, std::filesystem::path(path).filename().string());
}

void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

engine::ui::Image* ImageOf(const engine::Handle<engine::SceneObject>& object) {
    return object ? object->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

void PhotoPrefab::Start() { AddSound(); }

void PhotoPrefab::AddSound() {
    auto* button = trashButton ? trashButton->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return;
    // Each call adds another handler. The manager and camera are looked up at the click, not
    // captured here.
    button->onClick.push_back([] {
        auto* manager = GameManager::Instance();
        auto* player = manager && manager->MainCamera ? manager->MainCamera->GetComponent<AudioPlayer>() : nullptr;
        if (player) player->PlayAudio();
    });
}

// An entry found unreadable stays closed whatever the caller asks.
void PhotoPrefab::SetReopenable(bool reopenable) { Show(loadButton, reopenable && !unreadable_); }

bool PhotoPrefab::HasPicture() const {
    const auto* image = ImageOf(photo);
    return image && image->sprite;
}

void PhotoPrefab::Update() {
    auto* manager = GameManager::Instance();
    auto* rect = GetObject().GetComponent<engine::ui::RectTransform>();
    if (!manager || !rect) return;
    const auto* parent = engine::ui::ParentRectTransform(GetObject());
    // Adding the parent's position makes the value follow the parent when it moves, as in
    // scrolling.
    const float y = rect->anchoredPosition.y + (parent ? parent->anchoredPosition.y : 0);
    photoIsVisible = kBandBottom < y && y < kBandTop;
    if (!photoIsVisible) {
        if (photoIsLoading) Abort("Abort filestream: ");
        // Far from the view the decoded picture is only memory held.
        if (photoIsLoaded && !unreadable_) {
            ShowPicture(nullptr);
            // Cleared so that coming back into the band loads the file again. An unreadable entry
            // keeps the flag and is not retried.
            photoIsLoaded = false;
        }
        return;
    }
    if (photoIsLoaded) return;
    if (!photoIsLoading) {
        // If another entry is loading, this one tries again next frame.
        if (!manager->isPhotoLoadingInProgress) StartLoading(*manager);
        return;
    }
    // With waitForRead set, the frame blocks until the picture is decoded; otherwise the zero
    // timeout below only polls.
    if (waitForRead) loadingOperation.wait();
    if (loadingOperation.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishLoading(*manager);
}

void PhotoPrefab::StartLoading(GameManager& manager) {
    manager.isPhotoLoadingInProgress = true;
    photoIsLoading = true;
    engine::Log::Info("Open filestream: {}", photoFileName);
    // The async policy matters: a deferred task would never report ready to the poll in Update.
    loadingOperation = std::async(std::launch::async, ReadPicture, photoFileName);
}

void PhotoPrefab::FinishLoading(GameManager& manager) {
    // Leaves the future empty, so a later Abort has nothing to wait for.
    std::optional<engine::Texture> texture = loadingOperation.get();
    photoIsLoading = false;
    photoIsLoaded = true;
    manager.isPhotoLoadingInProgress = false;
    engine::Log::Info("Close filestream: {}", photoFileName);
    if (!texture) {
        // Gone or broken since the gallery opened: nothing to share or reopen.
        engine::Log::Warning("PhotoPrefab: {} cannot be shown; its entry stays empty", photoFileName);
        unreadable_ = true;
        Show(shareButton, false);
        Show(loadButton, false);
        return;
    }
    ShowPicture(std::make_shared<engine::Texture>(std::move(*texture)));
}

void PhotoPrefab::ShowPicture(engine::TextureRef texture) {
    auto* image = ImageOf(photo);
    if (!image) return;
    image->sprite = texture ? engine::Sprite::FromTexture(std::move(texture)) : nullptr;
    // Without a sprite the image is disabled too, and HasPicture reports false.
    image->SetEnabled(static_cast<bool>(image->sprite));
}

void PhotoPrefab::OnDisable() {
    if (photoIsLoading) Abort("Abort* filestream: ");
}

void PhotoPrefab::Abort(const char* why) {
    engine::Log::Info("{}{}", why, photoFileName);
    // The worker finishes its one file; what it read is dropped.
    if (loadingOperation.valid()) loadingOperation.wait();
    loadingOperation = {};
    photoIsLoading = false;
    // Another entry may read now, or the gallery would wait for this one forever.
    if (auto* manager = GameManager::Instance()) manager->isPhotoLoadingInProgress = false;
}

}  // namespace game
