// Style files: reading and writing the main file (in memory and through the
// saver, from and to disk) and the raw file, for a customer of 165 strands and for
// 10,000 strands. The saver's saves include the flush to disk of both files.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "game/persistence/HairStateSaver.h"
#include "game/persistence/RawHairFile.h"
#include "game/persistence/StyleStream.h"

namespace {

namespace fs = std::filesystem;
using namespace game::persistence;

// 165 strands: 84 main (4 rows of 21), 42 lower, 30 back, 9 moustache, scaled up for larger counts.
SaveData_HairStyle_Rev Style(int strands) {
    SaveData_HairStyle_Rev style;
    // The order matches shares below, so index l picks both a list and its share. The pointers
    // lead into style itself, which fills the returned object directly.
    std::vector<SaveObject_Rev>* lists[] = {&style.objects, &style.objectsLow, &style.objectsBack,
                                            &style.objectsMustache};
    const int shares[] = {84, 42, 30, 9};
    int left = strands;
    for (int l = 0; l < 4; ++l) {
        // The first three lists take their share rounded down and the last takes whatever is left,
        // so the total is exactly strands. For 10,000 that gives 5090, 2545, 1818 and 547; for 165
        // the division is exact and the last list gets its 9.
        int n = l == 3 ? left : strands * shares[l] / 165;
        left -= n;
        for (int i = 0; i < n; ++i) {
            SaveObject_Rev s;
            s.color = i % 10;
            s.style = i % 6;
            s.posx = 0.013f * static_cast<float>(i);
            s.posy = 2.0f - 0.007f * static_cast<float>(i);
            s.angz = static_cast<float>(i % 360);
            s.width = 0.8f;
            s.length = 3.0f + 0.001f * static_cast<float>(i);
            // Rows of 21 that start again at row 0 in each list: strand 83 of the main list lands
            // in row 3, column 20.
            s.row = i / 21;
            s.column = i % 21;
            s.cpcount = 10;
            lists[l]->push_back(s);
        }
    }
    style.clothingIndex = 4;
    // Five accessories whatever the strand count, so they weigh more in the small file than in the
    // large one.
    for (int i = 0; i < 5; ++i) {
        SaveAccessoryObject a;
        a.accessoryID = "hat_0" + std::to_string(i);
        a.slotIndex = i;
        style.accessories.push_back(a);
    }
    return style;
}

SaveData_RawHairData Raw(int strands) {
    SaveData_RawHairData raw;
    // Both arrays grow with the strand count: 165 strands give 3,300 positions and 14,850 colour
    // bytes. The cast comes before the product so that it is computed in size_t, not int.
    raw.positions.resize(static_cast<std::size_t>(strands) * 20);
    raw.colors.resize(static_cast<std::size_t>(strands) * 90);
    for (std::size_t i = 0; i < raw.positions.size(); ++i) raw.positions[i] = 0.01f * static_cast<float>(i % 1000);
    // The cast keeps the low eight bits, so the bytes run from 0 to 255 and start over.
    for (std::size_t i = 0; i < raw.colors.size(); ++i) raw.colors[i] = static_cast<std::uint8_t>(i);
    return raw;
}

void BM_ReadMainFile(benchmark::State& state) {
    // Written once before the loop, so that only the parsing is timed.
    auto bytes = StyleStream::Write(Style(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(StyleStream::ReadRev(bytes));
    // Items are strands, which makes the rates of the two sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_WriteMainFile(benchmark::State& state) {
    auto style = Style(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(StyleStream::Write(style));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadRawFile(benchmark::State& state) {
    // Packing the input stays outside the timed loop.
    auto bytes = RawHairFile::Pack(Raw(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(RawHairFile::Unpack(bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteRawFile(benchmark::State& state) {
    auto raw = Raw(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(RawHairFile::Pack(raw));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The saver on a customer, with its files in a folder of its own.
struct SaverOnDisk {
    // Members are built in this order and destroyed in reverse: app takes its paths from folder,
    // scene needs app, and saver refers to a component living in scene.
    engine::TempFolder folder{"salon-bench-saver"};
    engine::Application app{folder.Path() / "data", folder.Path() / "assets"};
    engine::Scene scene{app};
    game::HairStateSaver& saver = scene.CreateObject("customer").AddComponent<game::HairStateSaver>();
    game::HairStateSaver::PhotoNames names{"snap_2025-01-02_14-05-09_3", "snap_2025-01-02_14-05-09_3"};

    explicit SaverOnDisk(int strands) {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        // The main and raw data are given the same strand count before any save.
        saver.hairSaveData_rev = Style(strands);
        saver.hairRawData_rev = Raw(strands);
    }
};

void BM_SaverLoadsPhoto(benchmark::State& state) {
    SaverOnDisk disk(static_cast<int>(state.range(0)));
    // One untimed save puts the photo's files in the fresh folder for the loop to load.
    disk.saver.SaveToPhotos(false, disk.names);
    for (auto _ : state) {
        disk.saver.LoadFromPhotos(disk.names);
        benchmark::DoNotOptimize(disk.saver.saveVersion);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SaverSavesPhoto(benchmark::State& state) {
    SaverOnDisk disk(static_cast<int>(state.range(0)));
    // Every pass saves under the same names, so passes after the first meet the files of the one
    // before.
    for (auto _ : state) benchmark::DoNotOptimize(disk.saver.SaveToPhotos(false, disk.names));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each Arg is a separate run and reaches the function as state.range(0), the strand count.
BENCHMARK(BM_ReadMainFile)->Arg(165)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteMainFile)->Arg(165)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadRawFile)->Arg(165)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRawFile)->Arg(165)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaverLoadsPhoto)->Arg(165)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaverSavesPhoto)->Arg(165)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
