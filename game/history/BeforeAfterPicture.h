// BeforeAfterPicture: the "before | after" picture of a customer: the photo
// camera's picture of it as it sat down on the left, of its current look on the
// right, a white line between; packed as PNG and put into the picture gallery
// on a worker.
// Rules a caller must know:
// - Take draws both looks now and puts the current one back before it returns.
// - One worker writes the pictures in turn; destroying this waits for it.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Texture.h"
#include "engine/render/RenderSystem.h"
#include "game/history/CustomerSnapshot.h"
#include "platform/SerialWorker.h"
#include "platform/gallery/PictureGallery.h"

namespace game {

class BeforeAfterPicture {
public:
    // The line between the two halves, in pixels.
    static constexpr int kDivider = 6;

    // The two pictures side by side; both of the same size, else nothing.
    static engine::Texture SideBySide(const engine::Texture& before, const engine::Texture& after);

    // False (logged) when the camera drew nothing; the file is written later.
    bool Take(CharacterScript& customer, const CustomerSnapshot& before, const CustomerSnapshot& current,
              engine::RenderSystem& render, engine::Camera& camera,
              std::shared_ptr<platform::gallery::PictureGallery> gallery, std::string album, std::string fileName);
    // Pictures written into the gallery so far.
    int Written() const { return *written_; }
    // Waits for the pictures asked for so far (tests).
    void Drain() { worker_.Drain(); }

private:
    std::shared_ptr<std::atomic<int>> written_ = std::make_shared<std::atomic<int>>(0);
    platform::SerialWorker worker_;
};

}  // namespace game
