// The customer's last state on disk: when a customer leaves, the photo cameras
// take its picture, which is written to "Photos/Last/" with the style beside it;
// that picture becomes the customer's portrait in the selector and the picture
// of the main menu's continue button. A customer keeps one last-state set: the
// older set goes only once the new picture and style are both written, so a
// crash in between leaves one complete set, never none.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "game/character/CharacterScript.h"
#include "game/core/CharacterLoader.h"
#include "game/core/CharacterSelectorUI.h"
#include "game/core/GameManager.h"
#include "game/core/PhotoFiles.h"
#include "game/services/GameInterface.h"

namespace fs = std::filesystem;

namespace game {

using namespace PhotoFiles;

namespace {

// Seconds a photo's name may move on when the seconds before it are taken.
constexpr int kMaxNameTries = 60;

bool NameTaken(const std::string& base) {
    std::error_code ec;
    return fs::exists(base + ".png", ec) || fs::exists(base + ".bytes", ec) || fs::exists(base + "_raw.bytes", ec);
}

engine::TextureRef Render(engine::RenderSystem& render, engine::Camera& camera) {
    render.RenderCamera(camera);
    if (!camera.targetTexture) return nullptr;
    return std::make_shared<engine::Texture>(*camera.targetTexture);
}

}  // namespace

void GameManager::Capture() {
    if (draggedItem) GetScene().Destroy(*draggedItem);
    draggedItem.Reset();
    auto* render = GetScene().GetSystem<engine::RenderSystem>();
    if (!render || !Camera) {
        engine::Log::Warning("GameManager: nothing to take the photo with (no renderer or photo camera)");
        tempPhoto.reset();
        tempPhotoNoWatermark.reset();
        return;
    }
    tempPhoto = Render(*render, *Camera);
    // Without a watermark in the scene both cameras would draw the same picture:
    // drawing it once halves the time the shutter takes.
    if (!watermarkGO || !CameraNoWatermark) {
        tempPhotoNoWatermark = tempPhoto;
    } else {
        CameraNoWatermark->GetObject().SetActive(true);
        tempPhotoNoWatermark = Render(*render, *CameraNoWatermark);
        CameraNoWatermark->GetObject().SetActive(false);
    }
}

std::string GameManager::SnapshotName(bool backButton) {
    std::time_t now = wallClock();
    std::string name = fmt::format("snap_{}_{}", TimeStamp(now), lastSelectedDoll);
    const std::string data = GetApp().DataFolder().string();
    if (backButton) {
        lastPhotoName = name;
        return data + "/Photos/Last/" + name + ".png";
    }
    // Two photos in one second would share a name and the second would replace
    // the first; the later one takes the next free second instead.
    for (int tries = 0; tries < kMaxNameTries && NameTaken(data + "/Photos/" + name); ++tries)
        name = fmt::format("snap_{}_{}", TimeStamp(++now), lastSelectedDoll);
    photoName = name;
    const std::string path = data + "/Photos/" + name + ".png";
    engine::Log::Info("SnapshotName PHOTONAME: {}", name);
    engine::Log::Info("SnapshotName RETURN: {}", path);
    engine::Log::Info("SnapshotName RETURN NEW: {}", path);
    return path;
}

void GameManager::SavePhotoToGallery(bool backButton) {
    if (watermarkGO) watermarkGO->SetActive(false);
    if (!backButton) return SavePhoto();
    if (!tempPhoto) {
        // The style is still saved: a blank portrait beats a customer whose work cannot be reopened.
        engine::Log::Warning("GameManager: no picture was taken; the last state gets a blank portrait");
        tempPhoto = std::make_shared<engine::Texture>("blank", 4, 4, engine::Color32{255, 255, 255, 255});
    }
    const fs::path path = SnapshotName(true);
    MakeFolder(path.parent_path());

    staleLastState_.clear();
    std::error_code ec;
    lastStateIsNew_ = !fs::exists(path, ec);
    const int customer = CustomerOfPicture(path.filename().string());
    for (const Picture& old : PicturesIn(path.parent_path()))
        if (old.path != path && CustomerOfPicture(old.path.filename().string()) == customer)
            staleLastState_.push_back(old.path);
    // Packing a PNG takes tens of milliseconds: a worker does it while the routine waits.
    lastStateWrite_ = std::async(std::launch::async, [picture = tempPhoto, path] {
        return engine::Files::WriteAtomically(path, engine::ImageCodec::EncodePng(*picture));
    });
    // The portrait shows the picture as taken; the file holds the same pixels.
    ShowPortrait(path.string(), customer, engine::Sprite::FromTexture(tempPhoto));
}

bool GameManager::LastStatePictureWritten() {
    if (!lastStateWrite_.valid()) return false;
    if (lastStateWrite_.get()) return true;
    engine::Log::Warning("GameManager: the last-state picture of customer {} was not written", lastSelectedDoll);
    return false;
}

void GameManager::SaveHair(bool backButton) {
    auto* script = character ? character->GetComponent<CharacterScript>() : nullptr;
    if (!script) return;
    if (backButton && !LastStatePictureWritten()) {
        // Without its picture a style cannot be reopened; the older set stays the last state.
        engine::Log::Warning("GameManager: the style of customer {} is not saved without its picture",
                             lastSelectedDoll);
        staleLastState_.clear();
        return;
    }
    if (!backButton && !photoWritten_) {
        engine::Log::Warning("GameManager: photo {} was not stored, so its style is not saved either", photoName);
        return;
    }
    const bool saved = script->SaveHair(backButton);
    if (!backButton) {
        // The gallery lists the picture but offers no way to reopen it.
        if (!saved)
            engine::Log::Warning("GameManager: the style of photo {} was not saved; it cannot be reopened", photoName);
        return;
    }
    const fs::path picture = GetApp().DataFolder() / "Photos" / "Last" / (lastPhotoName + ".png");
    if (saved) {
        for (const fs::path& old : staleLastState_) RemoveSet(old);
    } else {
        // The older set stays the customer's last state; the new picture would reopen nothing.
        engine::Log::Warning("GameManager: the style of customer {} was not saved; its older last state stays",
                             lastSelectedDoll);
        // A picture that replaced one of the same name (the same second) belongs to the older set now.
        if (lastStateIsNew_) RemoveSet(picture);
    }
    staleLastState_.clear();
}

void GameManager::LoadThumbnail() {
    const fs::path photos = GetApp().DataFolder() / "Photos";
    const fs::path last = photos / "Last";
    MakeFolder(photos);
    MakeFolder(last);

    std::size_t files = 0;
    std::error_code ec;
    for (fs::directory_iterator it(last, ec), end; !ec && it != end; it.increment(ec)) ++files;
    if (files < 2) {
        // A picture alone, without its style, is what a save cut short leaves.
        for (fs::directory_iterator it(last, ec), end; !ec && it != end; it.increment(ec)) RemoveIfPresent(it->path());
        SetLastSavedThumnail();
        return;
    }
    std::vector<Picture> pictures = PicturesIn(last);
    std::erase_if(pictures, [](const Picture& p) {
        if (HasStyleBeside(p.path)) return false;
        engine::Log::Info("GameManager: {} has no style beside it and reopens nothing", p.path.string());
        return true;
    });
    if (!pictures.empty()) {
        lastPhotoName = pictures.back().path.stem().string();
        if (auto dot = lastPhotoName.find('.'); dot != std::string::npos) lastPhotoName.resize(dot);
        if (const int customer = DigitFromEnd(lastPhotoName, 1); customer >= 1) lastSelectedDoll = customer;
        engine::Log::Info("Start() lastPhotoName: {}", lastPhotoName);
        engine::Log::Info("Start() lastselecteddoll: {}", lastSelectedDoll);
    }
    for (const Picture& picture : pictures) {
        const int customer = CustomerOfPicture(picture.path.string());
        engine::Log::Info("pic: {} || index: {}", picture.path.string(), customer);
        SetCharSelectPortrait(picture.path.string(), customer);
    }
    SetLastSavedThumnail();
}

void GameManager::SetCharSelectPortrait(const std::string& path, std::int32_t characterIndex) {
    LoadedTexture.clear();
    LoadSprite(path);
    if (!LoadedTexture.empty()) ShowPortrait(path, characterIndex, LoadedTexture.back());
}

void GameManager::ShowPortrait(const std::string& path, std::int32_t customer, const engine::SpriteRef& sprite) {
    const auto* selector = characterSelectorUI ? characterSelectorUI->GetComponent<CharacterSelectorUI>() : nullptr;
    CharacterLoader* entry = selector ? selector->Entry(customer) : nullptr;
    if (!entry) {
        engine::Log::Warning("GameManager: no selector entry for customer {} ({})", customer, path);
        return;
    }
    entry->photoPath = path;
    const auto& picture = selector->characterPictures[customer - 1];
    if (auto* image = picture ? picture->GetComponent<engine::ui::Image>() : nullptr) image->sprite = sprite;
}

void GameManager::SetLastSavedThumnail() {
    // The continue button reopens the newest last state, so that is the picture it
    // shows; without one there is nothing to continue and the button hides.
    std::vector<Picture> pictures = PicturesIn(GetApp().DataFolder() / "Photos" / "Last");
    std::erase_if(pictures, [](const Picture& p) { return !HasStyleBeside(p.path); });
    LoadedTexture.clear();
    auto* photo = loadLastButtonPhoto ? loadLastButtonPhoto->GetComponent<engine::ui::Image>() : nullptr;
    if (pictures.empty()) {
        if (loadLastButton) loadLastButton->SetActive(false);
        if (photo) photo->sprite.reset();
        return;
    }
    if (loadLastButton) loadLastButton->SetActive(true);
    LoadSprite(pictures.back().path.string());
    if (photo && !LoadedTexture.empty()) photo->sprite = LoadedTexture.back();
}

void GameManager::LoadSprite(const std::string& path) {
    if (path.empty() || isPhotoLoadingInProgress) return;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    std::string whyNot;
    const auto bytes = engine::Files::ReadBytes(path, kMaxPictureBytes, &whyNot);
    if (!bytes) {
        engine::Log::Warning("GameManager: picture not read: {}", whyNot);
        return;
    }
    auto texture = engine::ImageCodec::Decode(*bytes, fs::path(path).filename().string());
    if (!texture) return;
    LoadedTexture.push_back(engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*texture))));
}

}  // namespace game
