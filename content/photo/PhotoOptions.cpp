/*
 * Keeps one PhotoOptions for a scene, made with desktop off when first asked for, and chooses the
 * salon's gallery and sharer by it. The flag is read once in WirePhotoServices, so it must be set
 * before that runs.
 */
#include <memory>

#include "content/photo/PhotoContent.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace content {

PhotoOptions& PhotoOptions::Of(engine::Scene& scene) {
    if (auto* found = scene.GetSystem<PhotoOptions>()) return *found;
    return scene.AddSystem<PhotoOptions>();
}

void WirePhotoServices(engine::Scene& scene, game::GameManager& manager) {
    if (PhotoOptions::Of(scene).desktop) {
        manager.pictureGallery = std::make_shared<platform::gallery::PictureGallery>();
        manager.fileSharer = std::make_shared<platform::share::FileSharer>();
        return;
    }
    manager.pictureGallery =
        std::make_shared<platform::gallery::PictureGallery>(scene.GetApp().DataFolder() / kStandInPicturesFolder);
    // The last argument is the one logged, so argv must not be empty.
    manager.fileSharer = std::make_shared<platform::share::FileSharer>([](const std::vector<std::string>& argv) {
        engine::Log::Info("Headless: a grown-up would now share {}", argv.back());
        return true;
    });
}

}  // namespace content
