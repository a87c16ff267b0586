// Pictures drawn through a graphics card: once uploaded, a picture read from a
// file lets go of its pixels and gets them back the same when read; a picture the
// game changed keeps them. SDL's offscreen driver with a hardware renderer stands
// in for the card (Mesa's, where there is no card); without one the test skips.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "support/TestScene.h"

using engine::Color32;

namespace {

engine::Texture Stripes(int w, int h) {
    engine::Texture t("stripes", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, {std::uint8_t(x * 9), std::uint8_t(y * 13), 200, 255});
    return t;
}

TEST(CardUpload, AFilePictureLetsGoOfItsPixelsOnceUploadedAndAChangedOneKeepsThem) {
    testsupport::TestScene t;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    auto window = engine::SdlWindow::Open("upload test", 320, 180);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info{};
    if (!window || SDL_GetRendererInfo(SDL_GetRenderer(window->Window()), &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE))
        GTEST_SKIP() << "no hardware renderer offscreen here";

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

}  // namespace
