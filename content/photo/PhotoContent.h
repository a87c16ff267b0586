// The photo booth and the gallery's parts, built into the salon: the booth's
// backdrop behind the customer with its curtain transition, the backdrop menu
// (assets/photo/backdrops.json: names and prices), the camera flash, the
// gallery entry template, and the device gallery and sharing the photos use.
// PhotoOptions says whether those two reach the desktop: only a windowed run
// does; otherwise photos are copied to DATA/DevicePictures, a share is only
// logged, and the gallery waits for each picture it reads, so scripts and
// tests never touch the user's pictures or mail and picture the same every time.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneSystem.h"
#include "engine/Template.h"
#include "game/core/GameManager.h"

namespace content {

struct PhotoOptions : engine::SceneSystem {
    bool desktop = false;

    static PhotoOptions& Of(engine::Scene& scene);
};

inline constexpr const char* kBackdropsPath = "photo/backdrops";
// The folder below the data folder standing in for the device gallery when not on the desktop.
inline constexpr const char* kStandInPicturesFolder = "DevicePictures";

// The booth on the photo camera, the backdrop menu and its button on the editing
// screen, and PhotoBGSelector on the tool root.
void BuildPhotoBooth(engine::Scene& scene, game::GameManager& manager);
// A gallery entry: the picture in a frame, share, delete and reopen buttons.
// `waitForReads`: the entry waits for its picture's read when it polls it (scripted runs).
engine::TemplateRef GalleryEntryTemplate(const engine::Resources& resources, bool waitForReads);
// The white flash over every screen at the shutter.
engine::TemplateRef CameraFlashTemplate();
// The device gallery and the sharer, as PhotoOptions says.
void WirePhotoServices(engine::Scene& scene, game::GameManager& manager);

}  // namespace content
