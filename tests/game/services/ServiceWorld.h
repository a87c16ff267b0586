// ServiceWorld: a scene like the test scene's, but with an assets folder of the
// test's own, so that each case can ship its own "config" resource.
#pragma once

#include <memory>
#include <string>

#include "FakeBackend.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "game/services/BackendSystem.h"
#include "support/TempFolder.h"

namespace testsupport {

struct ServiceWorld {
    static constexpr float kFrame = 1.0f / 60.0f;

    // `shippedConfig` nullptr: no "config" resource at all.
    explicit ServiceWorld(const char* shippedConfig = R"({"data_version": 1, "from": "shipped"})",
                          const std::filesystem::path& dataFolder = {})
        : app(dataFolder.empty() ? data.Path() : dataFolder, assets.Path()), scene(app, 12345) {
        if (shippedConfig)
            engine::Files::WriteAtomically(assets.Path() / "config.json", std::string_view(shippedConfig));
    }

    void WriteLocalConfig(std::string_view text) {
        engine::Files::WriteAtomically(app.DataFolder() / game::BackendSystem::kLocalConfigFile, text);
    }

    // A BackendSystem on a new object, with a fake backend unless `real` is set.
    game::BackendSystem& AddBackend(bool real = false, game::BackendSystemSettings settings = {}) {
        auto& object = scene.CreateObject("Backend");
        auto& system = object.AddComponent<game::BackendSystem>();
        system.settings = std::move(settings);
        if (!real) {
            auto owned = std::make_unique<FakeBackend>();
            fake = owned.get();
            system.backend = std::move(owned);
        }
        return system;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(kFrame);
    }

    engine::LogCapture log;
    TempFolder data;
    TempFolder assets;
    engine::Application app;
    engine::Scene scene;
    FakeBackend* fake = nullptr;
};

}  // namespace testsupport
