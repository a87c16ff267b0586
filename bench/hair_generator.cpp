// Laying out a customer's full head of 165 strands with its four generators
// (63 front, 40 lower, 50 back, 12 moustache): fresh and from a revised style, the
// generators' own work alone, and with the first frame in which every new strand
// starts and builds its meshes.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <vector>

#include "content/hair/HairColorTables.h"
#include "content/hair/HairStrandTemplate.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "game/core/GameManager.h"
#include "game/hair/HairGenerator.h"
#include "game/hair/HairOwner.h"

namespace {

// Lays out the same head again and again by two routes, one from the generators' own settings and
// one from saved records, and times each with or without the following frame. Customer builds the
// scene and the records once; the generators then put their strands in the owner's shared list.
// After each pass that list is checked and Clear empties the head with the timer paused, so every
// pass starts bald.
constexpr float kFrame = 1.0f / 60.0f;

using game::HairGenerator;
using game::persistence::SaveData_RawHairData;
using game::persistence::SaveObject_Rev;

struct Customer {
    engine::TempFolder data{"salon-bench"};
    engine::Application app{data.Path(), SALON_ASSETS_DIR};
    engine::Scene scene{app};
    engine::TemplateRef strandTemplate = content::MakeHairStrandTemplate();
    game::HairOwner* owner = nullptr;
    std::array<HairGenerator*, 4> generators{};
    std::array<std::vector<SaveObject_Rev>, 4> records;
    // Where each generator's strands begin in the shared raw data, counted in strands and not in
    // array elements: 0, 63, 103 and 153.
    std::array<std::int32_t, 4> offsets{};
    SaveData_RawHairData raw;

    Customer() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        // The whole salon is not built here, so the manager gets by hand the strand template,
        // textures and colour tables, before any generator exists.
        auto& m = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        m.hairPiece = strandTemplate;
        m.hairAtlas = std::make_shared<engine::Texture>("hairAtlas", 8, 32);
        m.stubbleTexture = std::make_shared<engine::Texture>("stubble", 4, 4);
        content::LoadHairColorTables(app.GetResources(), m);
        engine::SceneObject& body = scene.CreateObject("Customer");
        owner = &body.AddComponent<game::HairOwner>();
        struct Root {
            const char* name;
            int n, rows;
            bool back, facial;
        };
        // A row has one strand more than its n, because columns run from 0 to n inclusive: 21 x 3
        // = 63, 20 x 2 = 40, 25 x 2 = 50 and 6 x 2 = 12, together 165.
        const Root roots[4] = {{"Front", 20, 3, false, false},
                               {"Lower", 19, 2, false, false},
                               {"Back", 24, 2, true, false},
                               {"Moustache", 5, 2, false, true}};
        std::int32_t slot = 0;
        for (int i = 0; i < 4; ++i) {
            auto& g = scene.CreateObject(roots[i].name, &body.transform).AddComponent<HairGenerator>();
            g.hairToInstance = strandTemplate;
            g.hairNumber = roots[i].n;
            g.rows = roots[i].rows;
            g.backHair = roots[i].back;
            g.isFacialHair = roots[i].facial;
            g.isMustache = roots[i].facial;
            g.test = true;
            g.hairlineTest = true;
            generators[i] = &g;
            offsets[i] = slot;
            // Records are made row by row, and slot runs on across all four generators, so it must
            // advance in step with the raw data appended below.
            for (int r = 0; r < g.rows; ++r)
                for (int c = 0; c <= g.hairNumber; ++c, ++slot) {
                    SaveObject_Rev rec;
                    rec.row = r;
                    rec.column = c;
                    rec.length = 4;
                    rec.width = 0.5f;
                    rec.cpcount = 8;
                    rec.phase = 0.3f;
                    records[i].push_back(rec);
                    // Each strand adds ten x, y pairs, or 20 floats, and 90 colour bytes, although
                    // its record gives a cpcount of 8. The strand in slot 103, the first of the
                    // back hair, therefore starts at float 2060 and byte 9270.
                    for (int j = 0; j < 10; ++j) {
                        raw.positions.push_back(0.05f * static_cast<float>(j));
                        raw.positions.push_back(-static_cast<float>(j));
                    }
                    for (int b = 0; b < 90; ++b) raw.colors.push_back(static_cast<std::uint8_t>(60 + b));
                }
        }
        // The generators get their first frame here, outside the measured loop.
        scene.Step(kFrame);
    }

    void Fresh() {
        for (HairGenerator* g : generators)
            g->CreateHairAroundPoint(g->hairNumber, g->GetTransform().Position(), g->radiusX, g->radiusY);
    }
    // The records and the offset must belong to the same generator, while raw is shared by all
    // four.
    void FromRecords() {
        for (int i = 0; i < 4; ++i) generators[i]->Generate_Rev(records[i], raw, offsets[i]);
    }
    void Clear() {
        for (HairGenerator* g : generators)
            for (engine::Transform* child : g->GetTransform().Children()) scene.Destroy(child->GetObject());
        // The owner's list is emptied by hand so that the next pass counts from zero; otherwise a
        // second pass could not be checked against 165. The frame after it keeps the work of
        // removal out of the next measurement.
        owner->generatedHair.clear();
        scene.Step(kFrame);
    }
};

// The two flags are fixed at compile time, so one body serves the four benchmarks registered
// below.
template <bool kFromRecords, bool kWithFirstFrame>
void BM_FullHead(benchmark::State& state) {
    Customer customer;
    for (auto _ : state) {
        if (kFromRecords)
            customer.FromRecords();
        else
            customer.Fresh();
        // Without this step only the generators' calls are timed.
        if (kWithFirstFrame) customer.scene.Step(kFrame);
        state.PauseTiming();
        // A wrong count would make the times incomparable, so it is reported as an error, with the
        // timer paused.
        if (customer.owner->generatedHair.size() != 165) state.SkipWithError("not a head of 165 strands");
        customer.Clear();
        state.ResumeTiming();
    }
    state.counters["strands"] = 165;
}

BENCHMARK_TEMPLATE(BM_FullHead, false, false)->Name("FullHead/Fresh")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FullHead, true, false)->Name("FullHead/FromRecords")->Unit(benchmark::kMicrosecond);
// Compared with FullHead/Fresh, this shows what the first frame adds.
BENCHMARK_TEMPLATE(BM_FullHead, false, true)->Name("FullHead/FreshAndFirstFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FullHead, true, true)->Name("FullHead/FromRecordsAndFirstFrame")->Unit(benchmark::kMicrosecond);

}  // namespace
