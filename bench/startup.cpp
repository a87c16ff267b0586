// Start-up inside the process: the salon built as the game opens it (service
// layer, screens, textures, sounds, customers) up to its first drawn frame of
// the menu, and the memory it then holds (resident, in MB, as the kernel counts
// it); then the same with customer 4 seated and drawn, as the software renderer
// draws it (a graphics card keeps the pictures it was given instead).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "SalonBench.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"

namespace {

double ResidentMB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void BM_SalonToFirstMenuFrame(benchmark::State& state) {
    double resident = 0;
    for (auto _ : state) {
        bench::SalonBench salon;
        salon.render->Render(salon.scene);
        resident = ResidentMB();
    }
    state.counters["residentMB"] = resident;
}
BENCHMARK(BM_SalonToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SalonToACustomerSeated(benchmark::State& state) {
    double resident = 0;
    for (auto _ : state) {
        bench::SalonBench salon;
        content::SeatCustomer(4);
        salon.StepSeconds(1);
        salon.render->Render(salon.scene);
        resident = ResidentMB();
    }
    state.counters["residentMB"] = resident;
}
BENCHMARK(BM_SalonToACustomerSeated)->Unit(benchmark::kMillisecond)->Iterations(5);

// A sound's load and first play, one of which decodes it (to the window's mixer
// format, from a file in the page cache): a few-second loop, decoded when first
// played, and the salon's longest sound, decoded at load.
void BM_FirstPlayDecode(benchmark::State& state, const char* sound) {
    engine::Resources resources(SALON_GENERATED_DIR);
    for (auto _ : state) {
        const engine::AudioClipRef clip = engine::AudioClip::Load(resources, sound);
        benchmark::DoNotOptimize(clip->Chunk());
        state.counters["seconds"] = clip->Length();
    }
}
BENCHMARK_CAPTURE(BM_FirstPlayDecode, dryerLoop, "sounds/hair_dryer_loop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayDecode, ambience, "sounds/salon_ambience")->Unit(benchmark::kMillisecond);

}  // namespace
