// One frame of UI work on a canvas of 200 controls (buttons with images and
// labels, some in a scroll view): the layout and pointer test the event system
// runs at the start of the frame, and the draw list the canvas hands over.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using namespace engine::ui;

RectTransform& Place(Scene& scene, const std::string& name, Transform& parent, Vector2 at, Vector2 size) {
    auto& o = scene.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

struct Salon {
    Application app{{}, SALON_ASSETS_DIR};
    Scene scene{app};
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;

    // 100 controls on pages of a tool bar scroll view, 100 on a panel; every
    // second control is a button with an image and a label.
    Salon() {
        app.screenWidth = 1280;
        app.screenHeight = 720;
        camera = &scene.CreateObject("cam").AddComponent<Camera>();
        auto& root = scene.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>().referenceResolution = {1600, 900};

        auto& bar = Place(scene, "toolbar", root.transform, {0, 0}, {1600, 200});
        bar.GetObject().AddComponent<Image>();
        auto& content = Place(scene, "content", bar.GetTransform(), {0, 0}, {4000, 200});
        bar.GetObject().AddComponent<ScrollRect>().content = &content;
        auto& panel = Place(scene, "panel", root.transform, {0, 250}, {1600, 650});
        panel.GetObject().AddComponent<Image>();

        int made = 0;
        for (int i = 0; i < 100; ++i, made += 2) {
            auto& tool = Place(scene, "tool" + std::to_string(i), content.GetTransform(), {i * 40.0f, 20}, {36, 160});
            tool.GetObject().AddComponent<Image>();
            if (i % 2 == 0) tool.GetObject().AddComponent<Button>();
            auto& item = Place(scene, "item" + std::to_string(i), panel.GetTransform(),
                               {(i % 10) * 160.0f, (i / 10) * 64.0f}, {150, 60});
            item.GetObject().AddComponent<Image>();
            if (i % 2 == 0) {
                item.GetObject().AddComponent<Button>();
                auto& label = Place(scene, "label", item.GetTransform(), {10, 10}, {130, 40});
                label.GetObject().AddComponent<Text>().text = "Item " + std::to_string(i);
            }
        }
        benchmark::DoNotOptimize(made);
        scene.Step(1.0f / 60.0f);
    }
};

void BM_UiPointerTest(benchmark::State& state) {
    Log::SetConsoleLevel(Log::Level::Error);
    Salon salon;
    auto& events = EventSystem::Of(salon.scene);
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll({700, 400}));
}
BENCHMARK(BM_UiPointerTest)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList(benchmark::State& state) {
    Log::SetConsoleLevel(Log::Level::Error);
    Salon salon;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        salon.canvas->CollectDraws(list, *salon.camera);
        list.Sort();
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = double(list.Items().size());
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

// A whole frame: the pointer moves and presses (event system), the scroll
// view and buttons step, then the draw list is built.
void BM_UiFrame(benchmark::State& state) {
    Log::SetConsoleLevel(Log::Level::Error);
    Salon salon;
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        salon.app.input.QueueMouseMove({float(100 + frame % 600), 400});
        salon.app.input.QueueMouseButton(0, frame % 20 < 10);
        salon.scene.Step(1.0f / 60.0f);
        list.Clear();
        salon.canvas->CollectDraws(list, *salon.camera);
        list.Sort();
        benchmark::DoNotOptimize(list.Items().data());
    }
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
