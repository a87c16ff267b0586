// Photos on the real salon with customer 4 seated: taking one at 1280x720 (the
// capture through both photo cameras, the PNG, the device gallery's copy, the
// stored photo and both style files, all flushed to disk); and the gallery's
// frame step while a list of 300 photos scrolls by, with the peak memory of the
// whole run (the entries near the view hold decoded pictures, the rest none).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SalonBench.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/RectTransform.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = bench::SalonBench::kFrame;
constexpr int kCustomer = 4;
constexpr int kGalleryPhotos = 300;
// The photo size of a landscape screen's capture.
constexpr int kPhotoWidth = 1280;
constexpr int kPhotoHeight = 720;

using Salon = bench::SalonBench;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// state.range(0) 1: photos of 1280x720; 0: the salon's own photo size.
void BM_TakePhoto(benchmark::State& state) {
    Salon salon;
    if (state.range(0) == 1)
        for (engine::Camera* camera : {salon.manager->Camera.Get(), salon.manager->CameraNoWatermark.Get()})
            camera->targetTexture = std::make_shared<engine::Texture>("photo", kPhotoWidth, kPhotoHeight);
    salon.manager->PressPlay(kCustomer, 0);
    salon.StepSeconds(1.5f);
    if (!salon.manager->character) {
        state.SkipWithError("customer 4 was not seated");
        return;
    }
    for (auto _ : state) {
        salon.DrawScreen(state);
        salon.manager->CameraClick();
    }
    state.counters["photos"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_TakePhoto)->ArgName("at1280x720")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The two parts of a photo that take the longest, on their own.
void BM_CapturePhoto1280x720(benchmark::State& state) {
    Salon salon;
    for (engine::Camera* camera : {salon.manager->Camera.Get(), salon.manager->CameraNoWatermark.Get()})
        camera->targetTexture = std::make_shared<engine::Texture>("photo", kPhotoWidth, kPhotoHeight);
    salon.manager->PressPlay(kCustomer, 0);
    salon.StepSeconds(1.5f);
    for (auto _ : state) {
        salon.DrawScreen(state);
        salon.manager->Capture();
    }
}
BENCHMARK(BM_CapturePhoto1280x720)->Unit(benchmark::kMillisecond);

void BM_EncodePng1280x720(benchmark::State& state) {
    Salon salon;
    salon.manager->PressPlay(kCustomer, 0);
    salon.StepSeconds(1.5f);
    salon.manager->Capture();
    engine::Texture photo("photo", kPhotoWidth, kPhotoHeight);
    // A salon picture, not a flat colour: the captured 320 square tiled over the frame.
    const engine::Texture& shot = *salon.manager->tempPhoto;
    for (int y = 0; y < kPhotoHeight; ++y)
        for (int x = 0; x < kPhotoWidth; ++x) photo.SetPixel(x, y, shot.GetPixel(x % shot.Width(), y % shot.Height()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto png = engine::ImageCodec::EncodePng(photo);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodePng1280x720)->Unit(benchmark::kMillisecond);

void BM_GalleryOf300Scrolling(benchmark::State& state) {
    Salon salon;
    // Photos as the camera stores them, each with a style beside it.
    const auto png = engine::ImageCodec::EncodePng(
        *std::make_shared<engine::Texture>("photo", 320, 320, engine::Color32{230, 180, 200, 255}));
    const fs::path photos = salon.app.DataFolder() / "Photos";
    for (int i = 0; i < kGalleryPhotos; ++i) {
        const std::string base = (photos / ("snap_2025-01-02_10-" + std::to_string(10 + i / 60) + "-" +
                                            std::to_string(10 + i % 50) + "_" + std::to_string(1 + i % 9)))
                                     .string();
        if (!engine::Files::WriteAtomically(base + ".png", png) ||
            !engine::Files::WriteAtomically(base + ".bytes", std::string_view("x"))) {
            state.SkipWithError("the photos could not be written");
            return;
        }
    }
    salon.manager->OpenPhotoGallery();
    salon.scene.Step(kFrame);
    auto* list = salon.manager->parentObject->GetComponent<engine::ui::RectTransform>();
    const float end = list->sizeDelta.y;
    float y = 0;
    for (auto _ : state) {
        // About a screen a second, down to the end and up again.
        y += 10;
        if (y > end) y = 0;
        list->anchoredPosition.y = y;
        salon.scene.Step(kFrame);
    }
    state.counters["entries"] = static_cast<double>(salon.manager->InstancedPhotos.size());
    state.counters["peakMB"] = PeakMegabytes();
}
BENCHMARK(BM_GalleryOf300Scrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
