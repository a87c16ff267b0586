// ToolWorld: the salon as the game builds it, its tools and tool bar included,
// on the editing screen, with a pointer a test moves in world units. Seat() puts
// a real customer in the chair as the menu does and lets its strands settle and
// take their colliders; Strand() adds
// one hand-made strand pointing straight down from a world root, for the cases
// that need exact lengths.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/salon/SalonScene.h"
#include "engine/Camera.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/hair/HairScript.h"
#include "game/progression/ProgressionSystem.h"
#include "support/TestScene.h"

namespace tooltest {

struct ToolWorld {
    testsupport::TestScene t;
    game::GameManager* manager = nullptr;
    engine::SceneObject* root = nullptr;
    game::ProgressionSystem* progression = nullptr;

    ToolWorld() {
        content::BuildSalon(t.scene);
        manager = game::GameManager::Instance();
        root = manager->game.Get();
        progression = game::ProgressionSystem::Of(manager);
        t.Step();
        manager->mainUI->SetActive(false);
        manager->gameCanvas->SetActive(true);
    }

    template <class T>
    T& Tool() {
        return *root->GetComponent<T>();
    }

    game::CharacterScript& Seat(int number = 4) {
        manager->PressPlay(number, 0);
        t.StepSeconds(1.5f);  // seated, sagged and settled, colliders taken
        EXPECT_TRUE(manager->character);
        return *manager->character->GetComponent<game::CharacterScript>();
    }

    std::vector<game::HairScript*> Strands() const {
        std::vector<game::HairScript*> strands;
        const auto* customer = manager->character ? manager->character->GetComponent<game::CharacterScript>() : nullptr;
        if (customer)
            for (const auto& strand : customer->generatedHair)
                if (auto* hair = strand ? strand->GetComponent<game::HairScript>() : nullptr) strands.push_back(hair);
        return strands;
    }

    // A strand of `length` rooted at a world point, hanging straight down, its
    // collider taken. `setup` runs before it starts.
    game::HairScript& Strand(engine::Vector3 rootPoint, float length,
                             const std::function<void(game::HairScript&)>& setup = {}) {
        // A strand grows along its root's position in its parent: a parent just
        // above the root makes it hang.
        engine::SceneObject& head = t.scene.CreateObject("Head");
        head.transform.SetPosition(rootPoint + engine::Vector3{0, 1, 0});
        engine::SceneObject& o = t.scene.Instantiate(*manager->hairPiece, rootPoint, {}, &head.transform);
        auto* s = o.GetComponent<game::HairScript>();
        s->isLoadedFromPreset = true;
        s->length = length;
        s->nControlPointsActivated = 0;
        s->controlPoints.assign(10, {});
        s->mirrored = false;
        if (setup) setup(*s);
        t.Step(4);
        return *s;
    }

    engine::Vector3 Screen(engine::Vector3 world) const {
        return engine::Camera::Main(t.scene)->WorldToScreenPoint(world);
    }
    void MoveTo(engine::Vector3 world) {
        const engine::Vector3 s = Screen(world);
        t.app.input.QueueMouseMove({s.x, s.y});
    }
    // The press frame itself may fall between two physics steps.
    void Press(engine::Vector3 world) {
        MoveTo(world);
        t.app.input.QueueMouseButton(0, true);
        t.Step();
    }
    void Hold(engine::Vector3 world) {
        Press(world);
        t.Step(2);
    }
    void Release() {
        t.app.input.QueueMouseButton(0, false);
        t.Step();
    }
    // Press at `from`, move in a straight line to `to` over `seconds` of frames, release.
    void Stroke(engine::Vector3 from, engine::Vector3 to, float seconds) {
        Press(from);
        const int frames = static_cast<int>(seconds / testsupport::TestScene::kFrame + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            t.Step();
        }
        Release();
    }
};

}  // namespace tooltest
