// The play flow's own work, on the real salon screens with customer 4 (165
// strands, beard and moustache): a frame of the game step on the editing screen,
// seating from the card's press to the frame the hair is built (the authored
// waits are not work, so they are left out), and what leaving does: the photo
// cameras' picture, then the progress, the last-state picture and the style pair.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "SalonBench.h"
#include "engine/Scene.h"

namespace {

constexpr float kFrame = bench::SalonBench::kFrame;
constexpr int kCustomer = 4;
constexpr float kSeatSeconds = 1.2f;

struct Salon : bench::SalonBench {
    bool Seat() {
        manager->PressPlay(kCustomer, 0);
        StepSeconds(kSeatSeconds);
        return manager->character && !manager->isLoading;
    }
};

void BM_EditingFrame(benchmark::State& state) {
    Salon salon;
    if (!salon.Seat()) {
        state.SkipWithError("customer 4 was not seated");
        return;
    }
    salon.StepSeconds(1);  // the strands settle
    for (auto _ : state) salon.scene.Step(kFrame);
}
BENCHMARK(BM_EditingFrame)->Unit(benchmark::kMicrosecond);

void BM_SeatToHairBuilt(benchmark::State& state) {
    Salon salon;
    for (auto _ : state) {
        salon.manager->PressPlay(kCustomer, 0);
        salon.scene.Step(kFrame);  // the customer starts and builds its hair
        state.PauseTiming();
        if (!salon.manager->character) {
            state.SkipWithError("customer 4 was not seated");
            break;
        }
        salon.StepSeconds(kSeatSeconds);
        salon.manager->BackToMainUI();
        salon.scene.Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SeatToHairBuilt)->Unit(benchmark::kMillisecond);

// The photo cameras drawing the seated customer (with the software renderer).
void BM_LeavingCapture(benchmark::State& state) {
    Salon salon;
    if (!salon.Seat()) {
        state.SkipWithError("customer 4 was not seated");
        return;
    }
    for (auto _ : state) {
        salon.DrawScreen(state);
        salon.manager->Capture();
    }
}
BENCHMARK(BM_LeavingCapture)->Unit(benchmark::kMillisecond);

// The progress, the last-state picture (packed on a worker, waited for by the
// style save) and the style pair, each flushed to the disk.
void BM_LeavingWrites(benchmark::State& state) {
    Salon salon;
    if (!salon.Seat()) {
        state.SkipWithError("customer 4 was not seated");
        return;
    }
    salon.manager->Capture();
    for (auto _ : state) {
        salon.manager->SaveEverything();
        salon.manager->SavePhotoToGallery(true);
        salon.manager->SaveHair(true);
    }
}
BENCHMARK(BM_LeavingWrites)->Unit(benchmark::kMillisecond);

}  // namespace
