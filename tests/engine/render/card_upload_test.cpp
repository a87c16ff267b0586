// Pictures drawn through a graphics card: once uploaded, a picture read from a
// file lets go of its pixels and gets them back the same when read; a picture the
// game changed keeps them. SDL's offscreen driver with a hardware renderer stands
// in for the card (Mesa's, where there is no card); without one the test skips.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Files.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "support/OffscreenWindow.h"
#include "support/TestScene.h"

using engine::Color32;

namespace {

engine::Texture Stripes(int w, int h) {
    engine::Texture t("stripes", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, {std::uint8_t(x * 9), std::uint8_t(y * 13), 200, 255});
    return t;
}

// An offscreen window drawn by a hardware renderer, or none.
std::unique_ptr<engine::SdlWindow> CardWindow() {
    auto window = testsupport::OpenOffscreenWindow("upload test", 320, 180, "opengles2");
    SDL_RendererInfo info{};
    if (!window || SDL_GetRendererInfo(SDL_GetRenderer(window->Window()), &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE))
        return nullptr;
    return window;
}

TEST(CardUpload, AFilePictureLetsGoOfItsPixelsOnceUploadedAndAChangedOneKeepsThem) {
    testsupport::TestScene t;
    auto window = CardWindow();
    if (!window) GTEST_SKIP() << "no hardware renderer offscreen here";

    const engine::Texture original = Stripes(24, 16);
    const auto file = t.data.Path() / "stripes.png";
    ASSERT_TRUE(engine::Files::WriteAtomically(file, engine::ImageCodec::EncodePng(original)));
    auto fromFile = engine::ImageCodec::DecodeOnUse(file, "stripes");
    ASSERT_TRUE(fromFile);
    auto shown = std::make_shared<engine::Texture>(std::move(*fromFile));
    auto changed = std::make_shared<engine::Texture>(Stripes(24, 16));
    changed->SetPixel(0, 0, {1, 2, 3, 4});

    t.scene.CreateObject("Camera").AddComponent<engine::Camera>();
    for (const auto& texture : {shown, changed})
        t.scene.CreateObject(texture == shown ? "Shown" : "Changed").AddComponent<engine::SpriteRenderer>().sprite =
            engine::Sprite::FromTexture(texture);
    t.scene.AddSystem<engine::RenderSystem>(window->Backend());
    t.Step();

    EXPECT_FALSE(shown->Decoded()) << "the card has its copy";
    EXPECT_EQ(shown->Pixels(), original.Pixels());
    EXPECT_TRUE(changed->Decoded());
    EXPECT_EQ(changed->GetPixel(0, 0), (Color32{1, 2, 3, 4}));
}

// A picture over the whole screen.
struct Backdrop : engine::Component, engine::Drawable {
    engine::TextureRef texture;
    void CollectDraws(engine::DrawList& list, const engine::Camera&) const override {
        engine::DrawItem item;
        item.space = engine::DrawSpace::Screen;
        item.texture = texture;
        const engine::Vector3 corners[4] = {{0, 0, 0}, {320, 0, 0}, {320, 180, 0}, {0, 180, 0}};
        const engine::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        list.AddQuad(item, corners, uvs, engine::Color::White());
    }
};

TEST(CardUpload, APictureTallerThanABandOfRowsArrivesWholeAndUpright) {
    testsupport::TestScene t;
    auto window = CardWindow();
    if (!window) GTEST_SKIP() << "no hardware renderer offscreen here";
    // Stripes of 20 rows, row 0 at the bottom; 300 rows shown on 180.
    constexpr int kRows = 300, kStripe = 20;
    auto stripes = std::make_shared<engine::Texture>("stripes", 8, kRows);
    auto stripeColor = [](int k) { return Color32{std::uint8_t(k * 16), std::uint8_t(255 - k * 16), 60, 255}; };
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < 8; ++x) stripes->SetPixel(x, y, stripeColor(y / kStripe));
    t.scene.CreateObject("Camera").AddComponent<engine::Camera>();
    t.scene.CreateObject("Backdrop").AddComponent<Backdrop>().texture = stripes;
    t.scene.AddSystem<engine::RenderSystem>(window->Backend());
    t.Step();
    SDL_Renderer* renderer = SDL_GetRenderer(window->Window());
    for (int k = 0; k < kRows / kStripe; ++k) {
        // The middle of stripe k on the screen, counted from the window's top.
        const int screenY = int((k + 0.5f) * kStripe * 180 / kRows);
        SDL_Rect one{160, 179 - screenY, 1, 1};
        Color32 pixel;
        ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4), 0) << SDL_GetError();
        EXPECT_EQ(pixel, stripeColor(k)) << "stripe " << k;
    }
}

}  // namespace
