// Seating a customer with a full head from its preset: customer 4 (165 strands,
// beard and moustache) created, started (style loaded, strands planted and
// filled from the records, skeleton dressed) and run to its first frame. The
// preset is authored first, by the customer's own preset save, into a scratch
// assets folder searched before the project's assets.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/customers/CustomerTemplates.h"
#include "content/hair/HairColorTables.h"
#include "content/hair/HairStrandTemplate.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/persistence/HairStateSaver.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCustomer = 4;

struct Salon {
    std::filesystem::path scratch = std::filesystem::temp_directory_path() / "salon-bench-customer";
    engine::Application app{scratch / "data", scratch / "assets"};
    engine::Scene scene{app};
    game::GameManager* manager = nullptr;
    content::CustomerLibrary* library = nullptr;

    Salon() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        app.GetResources().AddFolder(SALON_ASSETS_DIR);
        manager = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        manager->hairPiece = content::MakeHairStrandTemplate();
        manager->hairAtlas = std::make_shared<engine::Texture>("hairAtlas", 8, 32);
        manager->game = scene.CreateObject("game");
        content::LoadHairColorTables(app.GetResources(), *manager);
        static content::CustomerLibrary shared(app.GetResources());
        library = &shared;
        content::RegisterCustomerTemplates(app.GetResources(), *library, *manager);
        scene.Step(kFrame);

        // Author the preset from a freshly grown head.
        manager->lastSelectedDoll = kCustomer;
        Seat();
        manager->character->GetComponent<game::CharacterScript>()->SaveHairPreset();
        Leave();
    }
    ~Salon() { std::filesystem::remove_all(scratch); }

    void Seat() {
        manager->InstantiateCharacter(kCustomer);
        scene.Step(kFrame);
    }
    void Leave() {
        scene.Destroy(*manager->character);
        scene.Step(kFrame);
    }
};

void BM_SeatCustomerFromPreset(benchmark::State& state) {
    Salon salon;
    std::size_t strands = 0;
    for (auto _ : state) {
        salon.Seat();
        state.PauseTiming();
        auto* customer = salon.manager->character->GetComponent<game::CharacterScript>();
        strands = customer->generatedHair.size();
        if (customer->GetComponent<game::HairStateSaver>()->saveVersion != 1) {
            state.SkipWithError("the customer did not load its preset");
            break;
        }
        salon.Leave();
        state.ResumeTiming();
    }
    state.counters["strands"] = static_cast<double>(strands);
}
BENCHMARK(BM_SeatCustomerFromPreset)->Unit(benchmark::kMillisecond);

}  // namespace
