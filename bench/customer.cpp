// Seating a customer with a full head from its preset: customer 4 (165 strands,
// beard and moustache) created in the salon, started (style loaded, strands
// planted and filled from the records, skeleton dressed) and run to its first
// frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "content/customers/CustomerChair.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "game/character/CharacterScript.h"
#include "game/persistence/HairStateSaver.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCustomer = 4;

struct Salon {
    engine::TempFolder data{"salon-bench-customer"};
    engine::Application app{data.Path(), SALON_ASSETS_DIR};
    engine::Scene scene{app};
    std::optional<content::CustomerChair> chair;  // built once the generated art can be found

    Salon() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        app.GetResources().AddFolder(SALON_GENERATED_DIR);
        chair.emplace(scene);
        scene.Step(kFrame);
    }
};

void BM_SeatCustomerFromPreset(benchmark::State& state) {
    Salon salon;
    std::size_t strands = 0;
    for (auto _ : state) {
        game::CharacterScript* customer = salon.chair->Seat(kCustomer, 1, kFrame);
        state.PauseTiming();
        if (!customer || customer->GetComponent<game::HairStateSaver>()->saveVersion != 1) {
            state.SkipWithError("the customer did not load its preset");
            break;
        }
        strands = customer->generatedHair.size();
        salon.scene.Destroy(customer->GetObject());
        salon.scene.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["strands"] = static_cast<double>(strands);
}
BENCHMARK(BM_SeatCustomerFromPreset)->Unit(benchmark::kMillisecond);

}  // namespace
