// Dressing customer 9: one game frame with ten items resting on the customer
// and one in the hand (against the same frame with none, to see the items'
// share), and opening the hat picker with all its entries (the open and the
// frame that lays it out).
#include <benchmark/benchmark.h>

#include <string>

#include "content/salon/SalonScene.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "game/accessories/AccessoryDetector.h"
#include "game/accessories/AccessoryPrefab.h"
#include "game/accessories/ClothingMenu.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"

namespace {

// Times a salon frame and the opening of a menu on a fully built salon with a seated customer.
// Each benchmark makes its own DressedSalon before its timing loop, so building, seating and
// settling are not measured. An item goes from its prefab through Make into the scene, and Wear
// then stacks it on a slot of the customer; the held item stops after Make and is only marked as
// dragged. Every later change comes from stepping the one scene.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCustomer = 9;

struct DressedSalon {
    engine::TempFolder data{"salon-bench-dress"};
    // The order of these members matters: app needs the folder's path and scene needs app, and
    // they are destroyed in reverse.
    engine::Application app{data.Path(), SALON_ASSETS_DIR};
    engine::Scene scene{app};
    game::GameManager* manager = nullptr;

    DressedSalon() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        // The generated art is registered before BuildSalon, which may look it up while building.
        app.GetResources().AddFolder(SALON_GENERATED_DIR);
        content::BuildSalon(scene);
        manager = game::GameManager::Instance();
        content::SeatCustomer(kCustomer);
        // Sixty frames of 1/60 s give the customer one second to settle.
        for (int i = 0; i < 60; ++i) scene.Step(kFrame);
    }
    game::CharacterScript& Customer() const { return *manager->character->GetComponent<game::CharacterScript>(); }

    // The item must have a prefab with an AccessoryPrefab component, since neither pointer is
    // checked. The new object lies in the scene and belongs to no slot yet.
    game::AccessoryPrefab& Make(const game::AccessoryItemRef& item) {
        engine::SceneObject& object = scene.Instantiate(*item->prefab);
        auto& prefab = *object.GetComponent<game::AccessoryPrefab>();
        prefab.game = manager->game;
        return prefab;
    }
    void Wear(const game::AccessoryItemRef& item, const engine::Handle<engine::SceneObject>& slot) {
        game::AccessoryPrefab& prefab = Make(item);
        prefab.failedToEquip = false;
        slot->GetComponent<game::AccessoryDetector>()->Stack(prefab, true);
    }
    // Ten items on the customer and one held under a pressed finger.
    void Dress() {
        // The count is five single items (hat, glasses, mask, two earrings), two necklaces, two
        // scarves and a second hat on the hair slot: 5 + 2 + 2 + 1 = 10. The hat list needs at
        // least three entries, as the third is the held one.
        game::CharacterScript& c = Customer();
        Wear(manager->hatAccessories[0], c.accessorySlotHair);
        Wear(manager->glassesAccessories[0], c.accessorySlotGlasses);
        Wear(manager->maskAccessories[0], c.accessorySlotMask);
        Wear(manager->earringAccessories[0], c.accessorySlotEarLeft);
        Wear(manager->earringAccessories[1], c.accessorySlotEarRight);
        for (int i = 0; i < 2; ++i) Wear(manager->necklaceAccessories[i], c.accessorySlotNeck);
        for (int i = 0; i < 2; ++i) Wear(manager->scarfAccessories[i], c.accessorySlotNeck);
        Wear(manager->hatAccessories[1], c.accessorySlotHair);
        app.input.QueueMouseMove({300, 400});
        app.input.QueueMouseButton(0, true);
        game::AccessoryPrefab& held = Make(manager->hatAccessories[2]);
        held.isBeingDragged = true;
        // These frames take in the queued press and the new items' first steps before any timing
        // starts.
        for (int i = 0; i < 5; ++i) scene.Step(kFrame);
    }
};

void BM_DressedGameFrame(benchmark::State& state) {
    DressedSalon salon;
    if (state.range(0) != 0) salon.Dress();
    for (auto _ : state) salon.scene.Step(kFrame);
    state.SetLabel(state.range(0) != 0 ? "ten items worn, one held" : "no items");
}
BENCHMARK(BM_DressedGameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OpenHatPicker(benchmark::State& state) {
    DressedSalon salon;
    game::ClothingMenu& menu = *salon.manager->game->GetComponent<game::ClothingMenu>();
    menu.GetMenu(*salon.manager->accessoryObjects[2]);
    for (auto _ : state) {
        menu.OpenMenu(game::AccessoryCategory::kHats);
        salon.scene.Step(kFrame);
        // Closing the menu and the frame after it are left out of the time, and each pass starts
        // from a closed menu.
        state.PauseTiming();
        menu.CloseClothingMenu();
        salon.scene.Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHatPicker)->Unit(benchmark::kMillisecond);

}  // namespace
