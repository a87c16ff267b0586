/*
 * Asks the scene loader for loads by name and steps the test scene frame by frame to see what each
 * one leaves standing. LoaderWorld registers two builders; a load request only hands back an
 * operation, and the frame loop then does the work. A load takes two steps here: after the first
 * the old objects are gone and progress rests at kLoadedProgress, and by the end of the second the
 * builder has run and isDone is set. The last test registers a builder of its own that adds
 * systems while the loop is running.
 */
#include <gtest/gtest.h>

#include "engine/SceneLoader.h"
#include "support/TestScene.h"

namespace {

using engine::SceneLoader;

struct LoaderWorld {
    testsupport::TestScene t;
    // Initialised from t.scene, so it has to stay declared below t.
    SceneLoader& loader = SceneLoader::Of(t.scene);
    std::vector<std::string> seenAtBuild;  // roots present when "Salon" was built

    LoaderWorld() {
        loader.Register("Loader", [](engine::Scene& s) {
            auto& splash = s.CreateObject("Splash");
            s.CreateObject("Bar", &splash.transform);
        });
        // The builder keeps this and runs during a later Step, so a LoaderWorld must stay where it
        // was constructed.
        loader.Register("Salon", [this](engine::Scene& s) {
            for (auto* root : s.RootTransforms()) seenAtBuild.push_back(root->GetObject().name);
            s.CreateObject("GameManager");
        });
    }
    bool Has(std::string_view path) const { return t.scene.Find(path) != nullptr; }
};

TEST(SceneLoader, ReplacesTheScenesObjectsButKeepsWhatWasKept) {
    LoaderWorld w;
    auto first = w.loader.LoadSceneAsync("Loader");
    ASSERT_TRUE(first);
    w.t.Step(2);
    ASSERT_TRUE(first->isDone);
    // Made after the first load is done, so it belongs to the scene about to be replaced and
    // survives only by being kept.
    auto& services = w.t.scene.CreateObject("Services");
    w.t.scene.CreateObject("Child", &services.transform);
    // Keeping a child keeps its whole tree.
    w.loader.KeepAcrossLoads(*w.t.scene.Find("Services/Child"));

    auto load = w.loader.LoadSceneAsync("Salon");
    ASSERT_TRUE(load);
    EXPECT_EQ(load->progress, 0);
    w.t.Step();
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(load->progress, SceneLoader::kLoadedProgress);
    EXPECT_FALSE(w.Has("Splash"));
    w.t.Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1);
    EXPECT_EQ(w.loader.ActiveSceneName(), "Salon");
    // The old scene was gone before the new one was built.
    EXPECT_EQ(w.seenAtBuild, (std::vector<std::string>{"Services"}));
    EXPECT_TRUE(w.Has("GameManager"));
    EXPECT_TRUE(w.Has("Services/Child"));
}

TEST(SceneLoader, AnUnknownSceneIsRefused) {
    LoaderWorld w;
    engine::LogCapture log;
    EXPECT_EQ(w.loader.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "no scene named 'Nowhere'"));
    // More frames than a load takes, so a refused request that was queued all the same would show.
    w.t.Step(3);
    EXPECT_EQ(w.loader.ActiveSceneName(), "");
}

TEST(SceneLoader, ALaterLoadReplacesARunningOne) {
    LoaderWorld w;
    auto first = w.loader.LoadSceneAsync("Loader");
    auto second = w.loader.LoadSceneAsync("Salon");
    // Both requests were made before any frame ran, so the first builder never gets its turn and
    // its operation stays unfinished for good.
    w.t.Step(3);
    EXPECT_FALSE(first->isDone);
    EXPECT_TRUE(second->isDone);
    EXPECT_FALSE(w.Has("Splash"));
    EXPECT_TRUE(w.Has("GameManager"));
}

}  // namespace

namespace {

// A scene built inside the frame loop makes the systems it needs (the UI's
// event system with its first canvas) while the loop walks the systems.
TEST(SceneLoader, AScenesBuildMayAddSystems) {
    struct Late : engine::SceneSystem {
        int frames = 0;
        void BeginFrame(engine::Scene&) override { ++frames; }
    };
    testsupport::TestScene t;
    auto& loader = SceneLoader::Of(t.scene);
    Late* late = nullptr;
    loader.Register("Busy", [&](engine::Scene& s) {
        // So many additions at once would make a growing array move its storage, which a loop
        // holding iterators into it would not survive.
        for (int i = 0; i < 64; ++i) s.AddSystem<Late>();
        late = s.GetSystem<Late>();
    });
    loader.LoadSceneAsync("Busy");
    t.Step(3);
    ASSERT_NE(late, nullptr);
    EXPECT_GE(late->frames, 1);
}

}  // namespace
