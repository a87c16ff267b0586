// The history of a full head: customer 4 (165 strands, beard and moustache)
// seated in the salon wearing ten items. An undo and a redo as the game steps
// them (the check of the live customer against the current step, then putting
// the other step back): after a stroke that changed a band of strands, and
// after a step that changed every strand and every item. And the memory of a
// hundred steps: strokes of a band of strands each (an item changed every tenth
// step), cuts of every strand at every step, and the worst case of every strand
// cut and tinted at every step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SeatedHead.h"
#include "game/accessories/AccessoryItem.h"
#include "game/history/StyleHistory.h"

namespace {

using Head = bench::SeatedHead;
using game::CustomerSnapshot;
using game::StyleHistory;

constexpr int kBand = 20;

game::CharacterScript& Customer(const Head& head) {
    return *head.manager->character->GetComponent<game::CharacterScript>();
}

game::persistence::SaveAccessoryObject Item(const game::AccessoryItemRef& item, int slot, int order) {
    game::persistence::SaveAccessoryObject r;
    r.accessoryID = item->id;
    r.slotIndex = slot;
    r.sortingOrder = order;
    r.isOverCharacter = true;
    return r;
}

// Four hats, two necklaces, two scarves and an earring on each ear.
std::vector<game::persistence::SaveAccessoryObject> TenItems(const game::GameManager& m, int offset) {
    auto at = [offset](const std::vector<game::AccessoryItemRef>& list, int i) {
        return list[static_cast<std::size_t>(i + offset) % list.size()];
    };
    std::vector<game::persistence::SaveAccessoryObject> items;
    for (int i = 0; i < 4; ++i) items.push_back(Item(at(m.hatAccessories, i), 5, 10 * i));
    for (int i = 0; i < 2; ++i) items.push_back(Item(at(m.necklaceAccessories, i), 2, 10 * i));
    for (int i = 0; i < 2; ++i) items.push_back(Item(at(m.scarfAccessories, i), 2, 20 + 10 * i));
    items.push_back(Item(at(m.earringAccessories, 0), 0, 0));
    items.push_back(Item(at(m.earringAccessories, 0), 1, 0));
    return items;
}

// A stroke over `count` strands from `first` on: shorter, and tinted unless `shade` is negative.
void Stroke(Head& head, int first, int count, float shade) {
    for (int i = first; i < first + count; ++i) {
        game::HairScript& s = *head.strands[static_cast<std::size_t>(i) % head.strands.size()];
        s.length = std::max(0.6f, s.length * 0.97f);
        s.isCut = true;
        if (shade >= 0)
            for (engine::Color& c : s.colorsBase) c = {shade, c.g, c.b, c.a};
        s.Refresh(true, false);
    }
}

void Wear(Head& head, int offset) {
    game::CharacterScript& customer = Customer(head);
    CustomerSnapshot bare = CustomerSnapshot::Capture(customer);
    bare.accessories = TenItems(*head.manager, offset);
    bare.Restore(customer);
    head.scene.Step(bench::kFrame);
}

// An undo and a redo between two steps, each as the game does it.
void UndoRedo(benchmark::State& state, bool everything) {
    Head head;
    game::CharacterScript& customer = Customer(head);
    Wear(head, 0);
    StyleHistory history(CustomerSnapshot::Capture(customer), 0);
    if (everything) {
        Stroke(head, 0, static_cast<int>(head.strands.size()), 0.9f);
        Wear(head, 1);
    } else {
        Stroke(head, 40, kBand, 0.9f);
    }
    history.Commit(CustomerSnapshot::Capture(customer, &history.Current()), 1);
    bool back = true;
    for (auto _ : state) {
        CustomerSnapshot live = CustomerSnapshot::Capture(customer, &history.Current());
        benchmark::DoNotOptimize(live == history.Current());
        const CustomerSnapshot* to = back ? history.Undo() : history.Redo();
        to->Restore(customer);
        back = !back;
        state.PauseTiming();
        head.scene.Step(bench::kFrame);  // the replaced items go at the frame's end
        state.ResumeTiming();
    }
    state.counters["strands"] = static_cast<double>(head.strands.size());
    state.counters["items"] = static_cast<double>(history.Current().accessories.size());
}

void BM_UndoRedoAfterAStrokeOnAFullHead(benchmark::State& state) { UndoRedo(state, false); }
BENCHMARK(BM_UndoRedoAfterAStrokeOnAFullHead)->Unit(benchmark::kMillisecond);

void BM_UndoRedoOfEveryStrandAndItemOfAFullHead(benchmark::State& state) { UndoRedo(state, true); }
BENCHMARK(BM_UndoRedoOfEveryStrandAndItemOfAFullHead)->Unit(benchmark::kMillisecond);

// A hundred steps; the time is that of taking them, the counter their memory.
void HundredSteps(benchmark::State& state, bool everything, bool tint) {
    Head head;
    game::CharacterScript& customer = Customer(head);
    double megabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        head.Restore();
        Wear(head, 0);
        state.ResumeTiming();
        StyleHistory history(CustomerSnapshot::Capture(customer), 0);
        for (int step = 0; step < 100; ++step) {
            state.PauseTiming();
            const int strands = static_cast<int>(head.strands.size());
            Stroke(head, everything ? 0 : step * 7, everything ? strands : kBand, tint ? 0.5f + 0.004f * step : -1);
            if (step % 10 == 9) Wear(head, step);
            state.ResumeTiming();
            history.Commit(CustomerSnapshot::Capture(customer, &history.Current()), step);
        }
        megabytes = static_cast<double>(history.Bytes()) / (1024.0 * 1024.0);
    }
    state.counters["MB"] = megabytes;
}

void BM_HundredStrokesOfABandOfStrands(benchmark::State& state) { HundredSteps(state, false, true); }
BENCHMARK(BM_HundredStrokesOfABandOfStrands)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HundredCutsOfEveryStrand(benchmark::State& state) { HundredSteps(state, true, false); }
BENCHMARK(BM_HundredCutsOfEveryStrand)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HundredCutsAndTintsOfEveryStrand(benchmark::State& state) { HundredSteps(state, true, true); }
BENCHMARK(BM_HundredCutsAndTintsOfEveryStrand)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
