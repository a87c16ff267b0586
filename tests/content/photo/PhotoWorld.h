// PhotoWorld: the salon on the scene clock for the photo tests, with a wall
// clock the test moves, presses by path, and a customer seated from the selector.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "content/loader/LoaderScene.h"
#include "content/salon/SalonScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "support/TestScene.h"

namespace phototest {

// Seating: 0.5 s + 0.5 s + a frame; leaving: about 1 s of waits and four frames.
inline constexpr float kSeatSeconds = 1.2f;
inline constexpr float kLeaveSeconds = 1.3f;

struct PhotoWorld {
    // The photo cameras draw through it; the screen itself is not drawn each frame.
    std::unique_ptr<engine::SdlRenderBackend> backend = engine::SdlRenderBackend::Headless(1280, 720);
    testsupport::TestScene t;
    game::GameManager* manager = nullptr;
    std::time_t clockSeconds = 1735826709;  // 2025-01-02 14:05:09 UTC
    // Seconds the wall clock moves on at each reading; 0 keeps every photo in one second.
    std::time_t tick = 1;

    // `saved`: the preference text of an earlier run.
    explicit PhotoWorld(const std::string& saved = {}) {
        if (!saved.empty()) t.app.Prefs().FromText(saved, "an earlier run");
        t.app.screenWidth = 1280;
        t.app.screenHeight = 720;
        if (backend) t.scene.AddSystem<engine::RenderSystem>(*backend, /*drawEachFrame=*/false);
        content::BuildLasting(t.scene);
        content::BuildSalon(t.scene);
        manager = game::GameManager::Instance();
        manager->wallClock = [this] { return clockSeconds += tick; };
        t.Step(3);
    }

    engine::SceneObject* Find(std::string_view path) const { return t.scene.Find(path); }
    bool Press(std::string_view path) {
        auto* object = Find(path);
        auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
        if (!button) return false;
        button->Press();
        t.Step();
        return true;
    }
    nlohmann::json State() { return game::GameState::Snapshot(t.scene); }
    void Seat(int customer) {
        Press("MainUI/Play");
        Press("CharacterSelectorUI/Scroll/Content/Customer" + std::to_string(customer));
        t.StepSeconds(kSeatSeconds);
    }
    void Leave() {
        Press("GameCanvas/Back");
        t.StepSeconds(kLeaveSeconds);
    }
    // The shutter, then the photo screen closed again.
    void TakePhoto() {
        Press("GameCanvas/Photo");
        t.StepSeconds(0.5f);
        Press("PhotoUI/PopUpImage/Close");
    }
    std::filesystem::path Photos() const { return t.app.DataFolder() / "Photos"; }
};

}  // namespace phototest
