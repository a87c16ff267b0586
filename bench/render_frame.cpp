// Drawing cost: building the sorted draw list of 1,000 four-layer strands, and
// one whole frame of them plus a few sprites through the software backend at
// 1280x720.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"

namespace {

// A ribbon of 20 segments (42 vertices), curving down from its root like a strand.
engine::MeshRef Ribbon(float bend) {
    // Builds one vertical strip: 21 rows of a left and a right vertex, so row i owns vertices 2i
    // and 2i+1. All four arrays rely on that numbering, and bend only shifts the phase of the
    // sideways sine, so ribbons differ in shape but not in vertex count.
    std::vector<engine::Vector3> v;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Color> c;
    std::vector<int> tris;
    for (int i = 0; i <= 20; ++i) {
        float s = float(i) / 20;
        float x = std::sin(s * 3 + bend) * 0.3f, y = -s * 3;
        for (float side : {-0.08f, 0.08f}) {
            v.push_back({x + side, y, 0});
            uv.push_back({side < 0 ? 0.0f : 1.0f, s});
            c.push_back({0.6f, 0.35f, 0.2f, 1});
        }
        if (i > 0) {
            // Two triangles join the previous row to this one, so row 0 adds none. At i = 1, b is
            // 0 and they are 0,1,3 and 0,3,2; at i = 20, b is 38 and the highest index is 41, the
            // last vertex.
            int b = (i - 1) * 2;
            tris.insert(tris.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    // The ribbon is built whole above: a refusal is a fault of this benchmark.
    if (!(mesh->SetVertices(v) && mesh->SetUV(uv) && mesh->SetColors(c) && mesh->SetTriangles(tris))) std::abort();
    return mesh;
}

// The scene is built on app, so app is declared first and outlives it; camera is a plain pointer
// to a component in the scene.
struct Salon {
    engine::Application app{{}, SALON_ASSETS_DIR};
    engine::Scene scene{app};
    engine::Camera* camera = nullptr;

    explicit Salon(int strands) {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        auto& cam = scene.CreateObject("Main Camera");
        cam.tag = engine::Camera::kMainCameraTag;
        cam.transform.SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        auto atlas = std::make_shared<engine::Texture>("hair atlas", 256, 512, engine::Color32{230, 200, 160, 255});
        auto material = std::make_shared<engine::Material>("hair");
        material->SetMainTexture(atlas);
        const int layerOrder[4] = {-5000, 110, 5000, 7500};
        for (int i = 0; i < strands; ++i) {
            auto& strand = scene.CreateObject("strand");
            // Forty strands to a row: strand 999 lands in column 39 of row 24, at x 3.8 and y 0.6.
            // Rows are 0.1 apart and ribbons 3 long, so they overlap heavily.
            strand.transform.SetPosition({float(i % 40) * 0.2f - 4, 3 - float(i / 40) * 0.1f, 0});
            for (int layer = 0; layer < 4; ++layer) {
                auto& part = scene.CreateObject("layer", &strand.transform);
                // Each layer gets a mesh of its own, while one material serves them all.
                part.AddComponent<engine::MeshFilter>().mesh = Ribbon(float(i) * 0.1f + float(layer));
                auto& r = part.AddComponent<engine::MeshRenderer>();
                r.material = material;
                // The added 0 to 60 mixes the orders of neighbouring strands without letting one
                // layer reach the next: strand 8 has 120 in its second layer.
                r.sortingOrder = layerOrder[layer] + (i % 7) * 10;
            }
        }
        auto body = std::make_shared<engine::Texture>("body", 128, 128, engine::Color32{250, 210, 180, 255});
        for (int i = 0; i < 6; ++i) {
            auto& sprite = scene.CreateObject("sprite");
            sprite.transform.SetPosition({float(i) - 3, -2, 0});
            sprite.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::FromTexture(body);
        }
        // Stepped once here; the timed loops never step, so every iteration draws an unchanged
        // scene.
        scene.Step(1.0f / 60.0f);
    }
};

void BM_DrawListOfStrands(benchmark::State& state) {
    Salon salon(static_cast<int>(state.range(0)));
    engine::DrawList list;
    for (auto _ : state) {
        engine::RenderSystem::BuildDrawList(salon.scene, *salon.camera, list);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = double(list.Items().size());
}
BENCHMARK(BM_DrawListOfStrands)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame1280x720(benchmark::State& state) {
    Salon salon(static_cast<int>(state.range(0)));
    auto backend = engine::SdlRenderBackend::Headless(1280, 720);
    // Must come before the dereference below, as the backend can be null.
    if (!backend) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::RenderSystem render(*backend);
    render.Render(salon.scene);  // first frame uploads the textures
    for (auto _ : state) render.Render(salon.scene);
}
BENCHMARK(BM_SoftwareFrame1280x720)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
