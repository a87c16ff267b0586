// The cost of a customer-sized skeleton: 40 bones, one slot each, 10
// animations that key every bone's rotation, translation and scale (linear and
// bezier keys) and swap one attachment. Measures reading the file, one frame
// of advancing and posing (with and without switching animations), and
// listing its quads for the camera.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

using nlohmann::json;
using platform::skeleton::SkeletonJson;

constexpr int kBones = 40;
constexpr int kAnimations = 10;
constexpr float kFrame = 1.0f / 60.0f;

std::string BoneName(int i) { return "bone" + std::to_string(i); }

std::string SkeletonText() {
    json bones = json::array(), slots = json::array(), attachments = json::object();
    for (int i = 0; i < kBones; ++i) {
        json bone = {{"name", BoneName(i)}, {"x", 0.3 * (i % 5)}, {"y", 0.4}, {"rotation", 3 * i}};
        if (i > 0) bone["parent"] = BoneName((i - 1) / 3);  // a tree three children wide
        bones.push_back(bone);
        std::string slot = "slot" + std::to_string(i);
        slots.push_back({{"name", slot}, {"bone", BoneName(i)}, {"attachment", "a"}});
        attachments[slot] = {{"a", {{"texture", "atlas"}, {"rect", {8 * (i % 8), 0, 32, 64}}}},
                             {"b", {{"texture", "atlas"}, {"rect", {0, 64, 32, 32}}, {"rotation", 45}}}};
    }
    json animations = json::array();
    for (int a = 0; a < kAnimations; ++a) {
        json boneTimelines = json::object();
        for (int i = 0; i < kBones; ++i) {
            json rotate = json::array(), translate = json::array(), scale = json::array();
            for (int k = 0; k < 5; ++k) {
                double t = 0.5 * k;
                json curve = k % 2 ? json{0.25, 0, 0.75, 1} : json("linear");
                rotate.push_back({{"time", t}, {"angle", (k % 2 ? 10 : -10) + a}, {"curve", curve}});
                translate.push_back({{"time", t}, {"x", 0.01 * k}, {"y", -0.01 * k}});
                scale.push_back({{"time", t}, {"x", 1 + 0.02 * k}, {"y", 1 - 0.02 * k}, {"curve", curve}});
            }
            boneTimelines[BoneName(i)] = {{"rotate", rotate}, {"translate", translate}, {"scale", scale}};
        }
        json blink = {{"attachment", {{{"time", 0}, {"name", "b"}}, {{"time", 0.2}, {"name", "a"}}}}};
        animations.push_back({{"name", "anim" + std::to_string(a)},
                              {"bones", boneTimelines},
                              {"slots", {{"slot" + std::to_string(a), blink}}}});
    }
    json root = {{"name", "bench"},
                 {"bones", bones},
                 {"slots", slots},
                 {"skins", {{{"name", "default"}, {"attachments", attachments}}}},
                 {"animations", animations}};
    return root.dump();
}

SkeletonJson Reader() {
    auto atlas = std::make_shared<engine::Texture>("atlas", 256, 256);
    return SkeletonJson([atlas](std::string_view) { return atlas; });
}

struct World {
    engine::Application app{{}, SALON_ASSETS_DIR};
    engine::Scene scene{app};
    engine::Camera* camera = nullptr;
    platform::skeleton::SkeletonAnimation* anim = nullptr;

    World() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        camera = &scene.CreateObject("cam").AddComponent<engine::Camera>();
        auto& object = scene.CreateObject("customer");
        object.transform.SetLocalScale({0.5f, 0.5f, 1});
        anim = &object.AddComponent<platform::skeleton::SkeletonAnimation>();
        anim->skeletonData = Reader().Read(SkeletonText(), "bench");
        anim->startAnimation = "anim0";
        anim->Initialize();
    }
};

void BM_ReadSkeletonFile(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    std::string text = SkeletonText();
    SkeletonJson reader = Reader();
    for (auto _ : state) benchmark::DoNotOptimize(reader.Read(text, "bench"));
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_ReadSkeletonFile)->Unit(benchmark::kMillisecond);

// One frame of one looping animation: advance, pose, bring the world poses up to date.
void BM_AdvanceAndApply(benchmark::State& state) {
    World w;
    auto& skeleton = *w.anim->GetSkeleton();
    auto& track = *w.anim->GetState();
    for (auto _ : state) {
        track.Update(kFrame);
        track.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        benchmark::DoNotOptimize(skeleton.Bones().back().WorldPosition());
    }
}
BENCHMARK(BM_AdvanceAndApply)->Unit(benchmark::kMicrosecond);

// As above, with a new animation set every frame and the next one queued
// behind it: the worst case of resetting what the previous one keyed.
void BM_AdvanceAndApplySwitchingEveryFrame(benchmark::State& state) {
    World w;
    auto& skeleton = *w.anim->GetSkeleton();
    auto& track = *w.anim->GetState();
    int next = 0;
    for (auto _ : state) {
        track.SetAnimation("anim" + std::to_string(next), false, 0.3f);
        next = (next + 1) % kAnimations;
        track.AddAnimation("anim" + std::to_string(next), true);
        track.Update(kFrame);
        track.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        benchmark::DoNotOptimize(skeleton.Bones().back().WorldPosition());
    }
}
BENCHMARK(BM_AdvanceAndApplySwitchingEveryFrame)->Unit(benchmark::kMicrosecond);

// The 40 quads of a posed skeleton listed for the camera.
void BM_BuildDrawList(benchmark::State& state) {
    World w;
    engine::DrawList list;
    for (auto _ : state) {
        list.Clear();
        w.anim->GetSkeleton()->FindBone("bone0")->SetRotation(1);  // forces the world poses to be recomputed
        w.anim->CollectDraws(list, *w.camera);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
