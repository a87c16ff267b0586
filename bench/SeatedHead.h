// SeatedHead: a customer seated in the salon as the game builds it, for the
// tool benchmarks: its strands settled with their colliders taken, their first
// look kept so that Restore() gives every pass a head of full hair, and a
// pointer the benchmark moves in world units.
#pragma once

#include <vector>

#include "content/salon/SalonScene.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/hair/HairScript.h"
#include "game/tools/FallingClipping.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;
// Customer 4: 165 strands, beard and moustache, the fullest head.
constexpr int kFullHead = 4;

struct SeatedHead {
    engine::TempFolder data{"salon-bench-tools"};
    engine::Application app{data.Path(), SALON_ASSETS_DIR};
    engine::Scene scene{app};
    game::GameManager* manager = nullptr;
    std::vector<game::HairScript*> strands;
    std::vector<float> lengths, widths;
    std::vector<game::HairScript::HairStyle> styles;
    std::vector<game::HairScript::HairColor> colors;
    std::vector<std::vector<engine::Vector3>> shapes;

    explicit SeatedHead(int customer = kFullHead) {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        app.GetResources().AddFolder(SALON_GENERATED_DIR);
        content::BuildSalon(scene);
        manager = game::GameManager::Instance();
        scene.Step(kFrame);
        manager->mainUI->SetActive(false);
        manager->gameCanvas->SetActive(true);
        content::SeatCustomer(customer);
        for (int i = 0; i < 90; ++i) scene.Step(kFrame);  // seated, settled, colliders taken
        for (const auto& s : manager->character->GetComponent<game::CharacterScript>()->generatedHair)
            if (auto* hair = s ? s->GetComponent<game::HairScript>() : nullptr) {
                strands.push_back(hair);
                lengths.push_back(hair->length);
                widths.push_back(hair->width);
                styles.push_back(hair->hairStyle);
                colors.push_back(hair->hairColor);
                shapes.push_back(hair->controlPoints);
            }
    }

    // Every strand as it was when the customer sat down, its collider too.
    void Restore() {
        for (std::size_t i = 0; i < strands.size(); ++i) {
            game::HairScript& s = *strands[i];
            s.length = lengths[i];
            s.width = widths[i];
            s.hairStyle = styles[i];
            s.hairColor = colors[i];
            s.controlPoints = shapes[i];
            s.isCut = s.isShaved = s.isStubble = false;
            s.Refresh(true, false);
            if (s.baseMC && s.baseMF) s.baseMC->SetSharedMesh(s.baseMF->mesh);
        }
    }

    void Pointer(engine::Vector3 world, bool held) {
        const engine::Vector3 screen = engine::Camera::Main(scene)->WorldToScreenPoint(world);
        app.input.QueueMouseMove({screen.x, screen.y});
        if (held != app.input.GetMouseButton(0)) app.input.QueueMouseButton(0, held);
        app.input.BeginFrame();
    }

    void DropClippings(int count) {
        engine::Handle<engine::SceneObject> go;
        for (int i = 0; i < count; ++i) {
            game::HairScript& from = *strands[static_cast<std::size_t>(i) % strands.size()];
            if (game::HairScript* piece = game::FallingClipping::Make(from, from.GetTransform().Position(), 1, go)) {
                piece->Refresh(false, false);
                game::FallingClipping::Drop(*piece, scene.random);
            }
        }
    }
};

}  // namespace bench
