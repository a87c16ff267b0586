/*
 * Draws a customer in two looks with the same camera, then joins, encodes and stores the two
 * pictures on a worker. Only the drawing needs the live customer and the render system, so it
 * happens inside Take; the worker gets finished texture copies.
 */
#include "game/history/BeforeAfterPicture.h"

#include "engine/Log.h"
#include "engine/render/ImageCodec.h"

namespace game {

namespace {

// The camera's target is copied because the next drawing goes to the same target and would replace
// the first look. Null means the camera has no target texture.
std::shared_ptr<engine::Texture> Drawn(CharacterScript& customer, const CustomerSnapshot& look,
                                       engine::RenderSystem& render, engine::Camera& camera) {
    look.Restore(customer);
    render.RenderCamera(camera);
    return camera.targetTexture ? std::make_shared<engine::Texture>(*camera.targetTexture) : nullptr;
}

}  // namespace

engine::Texture BeforeAfterPicture::SideBySide(const engine::Texture& before, const engine::Texture& after) {
    const int w = before.Width(), h = before.Height();
    if (w <= 0 || h <= 0 || after.Width() != w || after.Height() != h) return {};
    // The white fill is what shows as the dividing line, since neither half writes those columns:
    // at w = 400 the picture is 806 wide and the right half starts at x = 406.
    engine::Texture both("before_after", 2 * w + kDivider, h, {255, 255, 255, 255});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            both.SetPixel(x, y, before.GetPixel(x, y));
            both.SetPixel(w + kDivider + x, y, after.GetPixel(x, y));
        }
    return both;
}

bool BeforeAfterPicture::Take(CharacterScript& customer, const CustomerSnapshot& before,
                              const CustomerSnapshot& current, engine::RenderSystem& render, engine::Camera& camera,
                              std::shared_ptr<platform::gallery::PictureGallery> gallery, std::string album,
                              std::string fileName) {
    // The earlier look must be drawn first: the second call then leaves the customer in its
    // current look, even when the picture is given up below.
    std::shared_ptr<engine::Texture> left = Drawn(customer, before, render, camera);
    std::shared_ptr<engine::Texture> right = Drawn(customer, current, render, camera);
    if (!left || !right || !gallery) {
        engine::Log::Warning("BeforeAfter: {} is not taken: {}", fileName,
                             gallery ? "the photo camera drew nothing" : "there is no picture gallery");
        return false;
    }
    // The job holds shared copies of everything it uses, the counter included, and never reaches
    // for this object.
    worker_.Post([left, right, gallery, album, fileName, written = written_] {
        const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(SideBySide(*left, *right));
        bool ok = false;
        if (!png.empty())
            gallery->Save(png, album, fileName, [&ok](bool success, const std::string&) { ok = success; });
        engine::Log::Info("BeforeAfter: {} {}", fileName, ok ? "is in the gallery" : "could not be written");
        if (ok) ++*written;
    });
    // True means the picture is queued; Written tells whether it arrived.
    return true;
}

}  // namespace game
