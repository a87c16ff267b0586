// DressWorld: the salon with a customer seated, and a finger for the accessory
// bar: drags from a pile to a screen point or to a place of the customer, taps,
// and the items resting on each place.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/loader/LoaderScene.h"
#include "content/salon/SalonScene.h"
#include "engine/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/accessories/Accessory.h"
#include "game/accessories/AccessoryDetector.h"
#include "game/accessories/AccessoryPrefab.h"
#include "game/accessories/ClothingMenu.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/progression/ProgressionSystem.h"
#include "support/TestScene.h"

namespace dresstest {

constexpr float kSeatSeconds = 1.2f;
constexpr float kLeaveSeconds = 1.3f;

struct DressWorld {
    testsupport::TestScene t;
    game::GameManager* manager = nullptr;

    // `saved`: the preference text of an earlier run.
    explicit DressWorld(int customer = 9, const std::string& saved = {}) {
        if (!saved.empty()) t.app.Prefs().FromText(saved, "an earlier run");
        content::BuildLasting(t.scene);
        content::BuildSalon(t.scene);
        manager = game::GameManager::Instance();
        t.Step(3);
        // Wearing items pays experience; a level-up's window would cover the bar
        // in the middle of a test about dressing.
        if (auto* progression = game::ProgressionSystem::Find()) progression->reachedMaxLevel = true;
        Seat(customer);
    }

    void Seat(int customer) {
        Press("MainUI/Play");
        Press("CharacterSelectorUI/Scroll/Content/Customer" + std::to_string(customer));
        t.StepSeconds(kSeatSeconds);
    }
    void Press(const std::string& path) {
        auto* object = t.scene.Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Press();
        t.Step();
    }

    game::CharacterScript& Customer() const { return *manager->character->GetComponent<game::CharacterScript>(); }
    game::ClothingMenu& Menu() const { return *manager->game->GetComponent<game::ClothingMenu>(); }
    game::Accessory& Pile(const std::string& name) const {
        return *t.scene.Find("GameCanvas/AccessoryBar/" + name + "/Item")->GetComponent<game::Accessory>();
    }
    engine::Vector2 PileAt(const std::string& name) const {
        return Pile(name).GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    }
    engine::Vector2 ScreenOf(const engine::SceneObject& object) const {
        return engine::Vector2(engine::Camera::Main(t.scene)->WorldToScreenPoint(object.transform.Position()));
    }
    game::AccessoryDetector& Place(const engine::Handle<engine::SceneObject>& slot) const {
        return *slot->GetComponent<game::AccessoryDetector>();
    }
    std::vector<std::string> Ids(const engine::Handle<engine::SceneObject>& slot) const {
        std::vector<std::string> ids;
        for (const game::AccessoryPrefab* item : Place(slot).Items()) ids.push_back(item->prefabName);
        return ids;
    }

    // The mouse as the finger: press, move in steps, release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 12) {
        auto& input = t.app.input;
        input.QueueMouseMove(from);
        input.QueueMouseButton(0, true);
        t.Step();
        for (int i = 1; i <= steps; ++i) {
            input.QueueMouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            t.Step();
        }
        input.QueueMouseButton(0, false);
        t.Step(2);
    }
    void Tap(engine::Vector2 at) {
        auto& input = t.app.input;
        input.QueueMouseMove(at);
        t.Step();
        input.QueueMouseButton(0, true);
        t.Step();
        input.QueueMouseButton(0, false);
        t.Step(2);
    }
    // Takes the pile's item onto the slot; the item that was offered.
    std::string PutOn(const std::string& pile, const engine::Handle<engine::SceneObject>& slot) {
        const std::string id = Pile(pile).prefabToInstance->id;
        Drag(PileAt(pile), ScreenOf(*slot));
        return id;
    }
};

}  // namespace dresstest
