// PhotoPrefab: one entry of the gallery. Each frame it checks whether it lies in
// the band around the view (its anchored y plus its parent's); there it reads and
// decodes its PNG on a worker, one entry at a time across the gallery
// (GameManager::isPhotoLoadingInProgress), and polls the result every frame.
// An entry that leaves the band lets its picture go, so a gallery of hundreds
// of photos holds only the pictures near the view; it loads again on return.
// A file that cannot be read (deleted outside the game) leaves the entry with
// its empty frame and without share and load buttons.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "engine/Scene.h"
#include "engine/Texture.h"

namespace game {

class GameManager;

class PhotoPrefab : public engine::Component {
public:
    // The band, in canvas units of the entry's y plus its parent's, in which an entry holds its picture.
    static constexpr float kBandBottom = -2400;
    static constexpr float kBandTop = 400;

    // The UI image that shows the picture, and the entry's buttons.
    engine::Handle<engine::SceneObject> photo;
    engine::Handle<engine::SceneObject> shareButton;
    engine::Handle<engine::SceneObject> trashButton;
    engine::Handle<engine::SceneObject> loadButton;
    // Full path of the PNG.
    std::string photoFileName;
    bool photoIsLoading = false;
    bool photoIsLoaded = false;
    bool photoIsVisible = false;
    // A scripted run waits for the read in the frame that polls it, so what it
    // pictures does not depend on how busy the machine is.
    bool waitForRead = false;
    // The worker's read and decode; nothing when the file could not be read.
    std::future<std::optional<engine::Texture>> loadingOperation;

    // The click sound of the main camera's AudioPlayer (the delete button's).
    void AddSound();
    // The entry offers reopening its customer (its style files are beside the picture).
    void SetReopenable(bool reopenable);
    bool HasPicture() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartLoading(GameManager& manager);
    void FinishLoading(GameManager& manager);
    void Abort(const char* why);
    void ShowPicture(engine::TextureRef texture);
    bool unreadable_ = false;
};

}  // namespace game
