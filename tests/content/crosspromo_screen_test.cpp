// The cross-promotion dialog over the salon, drawn by the game's renderer and
// driven by a headless script as a player's taps would: it pictures the
// promoted app's icon, and a tap on the icon opens the grown-up gate.
#include <gtest/gtest.h>

#include "content/loader/LoaderScene.h"
#include "content/services/ServiceOptions.h"
#include "engine/HeadlessRunner.h"
#include "engine/HeadlessScript.h"
#include "engine/SceneLoader.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/services/CrossPromoDialog.h"
#include "game/services/GameInterface.h"
#include "game/services/GrownUpGate.h"
#include "support/ReadFile.h"
#include "support/TestScene.h"

namespace {

constexpr const char* kScript = R"(wait 0.5
screenshot promo.png
tap @CrossPromo/Panel/Card/Icon
wait 0.3
screenshot gate.png
)";

TEST(CrossPromoScreen, TheDialogPicturesThePromotedAppAndATapAsksAGrownUp) {
    testsupport::TestScene t;
    t.app.screenWidth = 1280;
    t.app.screenHeight = 720;
    auto backend = engine::SdlRenderBackend::Headless(t.app.screenWidth, t.app.screenHeight);
    ASSERT_TRUE(backend);
    auto& render = t.scene.AddSystem<engine::RenderSystem>(*backend, /*drawEachFrame=*/false);
    content::ServiceOptions::Of(t.scene).openWebPages = false;
    content::RegisterScenes(t.scene);
    auto& scenes = engine::SceneLoader::Of(t.scene);
    scenes.LoadSceneAsync(content::kSalonScene);
    for (int i = 0; i < 600 && scenes.ActiveSceneName() != content::kSalonScene; ++i) t.Step();
    t.StepSeconds(2);

    game::GameInterface::Instance()->ShowCrossPromo();
    std::filesystem::path shots = t.data.Path() / "shots";
    engine::ScriptError error;
    auto script = engine::HeadlessScript::Parse(kScript, error);
    ASSERT_TRUE(script) << error.ToString();
    engine::HeadlessRunner runner(t.scene, 60, &render, shots);
    ASSERT_EQ(runner.Run(*script), 0) << runner.Failure();

    // The first app of the rotation is the bakery: its pink tile fills the icon's place.
    auto bytes = testsupport::ReadBytes(shots / "promo.png");
    ASSERT_TRUE(bytes);
    auto picture = engine::ImageCodec::Decode(*bytes, "promo.png");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(game::CrossPromoDialog::Instance()->sPromoAppID.empty()) << "the tap used it";
    // Texture rows count from the bottom: the icon's centre is 30 pixels below the screen's.
    engine::Color32 tile = picture->GetPixel(640 - 120, 360 - 30 - 60);
    EXPECT_GT(tile.r, 200) << int(tile.r) << "," << int(tile.g) << "," << int(tile.b);
    EXPECT_LT(tile.g, 130);
    EXPECT_GT(tile.b, 140);
    EXPECT_TRUE(game::GrownUpGate::Find(t.scene)->IsOpen());
}

}  // namespace
