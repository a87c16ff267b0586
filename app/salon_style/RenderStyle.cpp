#include "RenderStyle.h"

#include <cstdio>
#include <string>

#include "content/salon/SalonScene.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/persistence/StyleFiles.h"

namespace fs = std::filesystem;

namespace salonstyle {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSettleFrames = 30;
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

int RenderStyle(const std::vector<std::uint8_t>& main, const std::optional<std::vector<std::uint8_t>>& raw,
                int customer, const fs::path& out) {
    using game::persistence::StyleFiles;
    // A data folder of our own for the run, removed afterwards.
    engine::TempFolder scratch("salon-style");
    if (scratch.Path().empty()) {
        std::fprintf(stderr, "salon-style: cannot make a scratch folder\n");
        return 2;
    }
    // The customer's number ends a photo's name.
    const std::string photo = "snap_render_" + std::to_string(customer);
    StyleFiles placed = StyleFiles::At(scratch.Path() / "Photos", photo);
    // An unreadable raw file is placed as an empty one, which the game reads as
    // the revised layout with no strand data, as it would the original.
    const bool placedAll = raw ? placed.Write(main, *raw) : placed.WriteMain(main);
    if (!placedAll) {
        std::fprintf(stderr, "salon-style: cannot copy the style into %s\n", scratch.Path().c_str());
        return 2;
    }

    const fs::path exeFolder = engine::Application::ExecutableFolder();
    engine::Application app(scratch.Path(), engine::Application::FindAssetsFolder(exeFolder));
    app.GetResources().AddFolder(engine::Application::GeneratedFolder(exeFolder));
    app.screenWidth = kWidth;
    app.screenHeight = kHeight;
    auto backend = engine::SdlRenderBackend::Headless(kWidth, kHeight);
    if (!backend) return 2;
    engine::Scene scene(app);
    auto& render = scene.AddSystem<engine::RenderSystem>(*backend, /*drawEachFrame=*/false);
    content::BuildSalon(scene);
    if (!content::SeatCustomer(customer, photo)) {
        std::fprintf(stderr, "salon-style: there is no customer %d\n", customer);
        return 2;
    }
    for (int i = 0; i < kSettleFrames; ++i) scene.Step(kFrame);
    return render.SaveScreenshot(scene, out) ? 0 : 2;
}

}  // namespace salonstyle
