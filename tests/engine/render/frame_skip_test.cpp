// The window at rest: a frame that would look like the one on screen is not
// drawn again, and every kind of change draws it: a move of a quarter pixel or
// more (slower moves once they add up), a rebuilt mesh, new pixels, a colour,
// an object shown, the camera, particles in flight. A lost picture, a
// screenshot, a frame with no camera and a camera's own target behave as the
// window needs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Camera.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "support/TestScene.h"

namespace {

// Counts the frames that reach it; draws nothing.
class CountingBackend : public engine::RenderBackend {
public:
    int frames = 0;
    int ScreenWidth() const override { return 100; }
    int ScreenHeight() const override { return 100; }
    void BeginFrame() override { ++frames; }
    void DrawCamera(const engine::Camera&, const engine::DrawList&) override {}
    void EndFrame() override {}
    bool ReadScreen(engine::Texture&) override { return false; }
};

// One world unit a pixel: orthographic size 50 over 100 pixels.
struct FrameSkip : ::testing::Test {
    testsupport::TestScene t;
    CountingBackend backend;
    engine::RenderSystem& render = t.scene.AddSystem<engine::RenderSystem>(backend);
    engine::Camera& camera = t.scene.CreateObject("camera").AddComponent<engine::Camera>();
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
    engine::MeshRenderer* quad = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::TextureRef pixels = std::make_shared<engine::Texture>("pixels", 4, 4);

    void SetUp() override {
        render.skipUnchanged = true;
        camera.orthographicSize = 50;
        auto& q = t.scene.CreateObject("quad");
        ASSERT_TRUE(mesh->SetVertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}));
        ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
        q.AddComponent<engine::MeshFilter>().mesh = mesh;
        quad = &q.AddComponent<engine::MeshRenderer>();
        auto& s = t.scene.CreateObject("sprite");
        sprite = &s.AddComponent<engine::SpriteRenderer>();
        sprite->sprite = engine::Sprite::FromTexture(pixels, 1);
        t.Step(2);
    }

    // Frames drawn over `frames` frames.
    int DrawnOver(int frames) {
        const int before = backend.frames;
        t.Step(frames);
        return backend.frames - before;
    }
};

TEST_F(FrameSkip, AStillSceneIsDrawnOnceThenLeftAlone) {
    EXPECT_EQ(backend.frames, 1);
    EXPECT_EQ(DrawnOver(60), 0);
    EXPECT_FALSE(render.LastCost().drawn);
}

TEST_F(FrameSkip, EveryKindOfChangeDrawsTheNextFrameOnce) {
    struct Case {
        const char* what;
        std::function<void(FrameSkip&)> change;
    } cases[] = {
        {"a move of half a pixel",
         [](FrameSkip& f) {
             f.quad->GetTransform().Translate({0.5f, 0, 0});
         }},
        {"a turn",
         [](FrameSkip& f) {
             f.quad->GetTransform().SetLocalEulerAngles({0, 0, 5});
         }},
        {"a rebuilt mesh",
         [](FrameSkip& f) { ASSERT_TRUE(f.mesh->SetColors(std::vector(4, engine::Color::Magenta()))); }},
        {"new pixels", [](FrameSkip& f) { ++f.pixels->version; }},
        {"a tint",
         [](FrameSkip& f) {
             f.sprite->color = {1, 1, 1, 0.5f};
         }},
        {"a sorting order", [](FrameSkip& f) { f.sprite->sortingOrder = 3; }},
        {"an object hidden", [](FrameSkip& f) { f.sprite->GetObject().SetActive(false); }},
        {"a new mesh in the old one's place",
         [](FrameSkip& f) {
             auto copy = std::make_shared<engine::Mesh>(*f.mesh);
             f.quad->GetComponent<engine::MeshFilter>()->mesh = copy;
             f.mesh = copy;
         }},
        {"the camera's colour", [](FrameSkip& f) { f.camera.backgroundColor = engine::Color::White(); }},
        {"the camera's zoom", [](FrameSkip& f) { f.camera.orthographicSize = 40; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        EXPECT_EQ(DrawnOver(1), 1);
        EXPECT_EQ(DrawnOver(5), 0) << "drawn once, then still again";
    }
}

TEST_F(FrameSkip, SlowMotionIsDrawnWhenItAddsUpToAQuarterPixel) {
    // A tenth of a pixel a frame: invisible frame to frame, drawn every third frame or so.
    int drawn = 0;
    for (int i = 0; i < 30; ++i) {
        quad->GetTransform().Translate({0.1f, 0, 0});
        drawn += DrawnOver(1);
    }
    EXPECT_GE(drawn, 9);
    EXPECT_LE(drawn, 15);
}

// Corners of the list's own vertices (a skinned sprite), moved a step at a time.
struct Corners : engine::Component, engine::Drawable {
    float x = 0;
    void CollectDraws(engine::DrawList& list, const engine::Camera&) const override {
        const engine::Vector3 corners[4] = {{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 10, 0}, {x, 10, 0}};
        const engine::Vector2 uvs[4] = {};
        list.AddQuad({}, corners, uvs, engine::Color::White());
    }
};

TEST_F(FrameSkip, MovingVerticesAreDrawnWhenTheyAddUpToAQuarterPixel) {
    auto& corners = t.scene.CreateObject("corners").AddComponent<Corners>();
    DrawnOver(1);
    // A tenth of a pixel a frame, then three tenths.
    int drawn = 0;
    for (int i = 0; i < 30; ++i) {
        corners.x += 0.1f;
        drawn += DrawnOver(1);
    }
    EXPECT_GE(drawn, 9);
    EXPECT_LE(drawn, 15);
    for (int i = 0; i < 5; ++i) {
        corners.x += 0.3f;
        EXPECT_EQ(DrawnOver(1), 1);
    }
}

TEST_F(FrameSkip, ParticlesInFlightDrawEveryFrameUntilTheyAreGone) {
    auto& emitter = t.scene.CreateObject("steam").AddComponent<engine::ParticleSystem>();
    emitter.rateOverTime = 0;
    emitter.startLifetime = 0.5f;
    emitter.startSpeed = 20;
    emitter.Emit(5);
    EXPECT_EQ(DrawnOver(20), 20);
    t.StepSeconds(1);
    EXPECT_EQ(DrawnOver(10), 0);
}

TEST_F(FrameSkip, ALostPictureAndAScreenshotAreDrawnWhateverTheScene) {
    render.Invalidate();
    EXPECT_EQ(DrawnOver(3), 1);
    render.Render(t.scene);
    EXPECT_EQ(backend.frames, 3);
    // A frame drawn on request leaves the window's picture unknown: the next one draws too.
    EXPECT_EQ(DrawnOver(3), 1);
}

TEST_F(FrameSkip, AFrameWithNoCameraLeavesTheLastPictureUpUnlessItWasLost) {
    // As between two scenes: the old one's camera gone, the new one's not made yet.
    render.skipUnchanged = false;
    camera.GetObject().SetActive(false);
    EXPECT_EQ(DrawnOver(3), 0);
    EXPECT_FALSE(render.LastCost().drawn);
    render.Invalidate();
    EXPECT_EQ(DrawnOver(1), 1) << "a lost picture is drawn again, black as it is";
    EXPECT_EQ(DrawnOver(2), 0);
    camera.GetObject().SetActive(true);
    EXPECT_EQ(DrawnOver(2), 2);
}

TEST(RenderSystemStart, AFirstFrameWithNoCameraIsDrawn) {
    testsupport::TestScene t;
    CountingBackend backend;
    auto& render = t.scene.AddSystem<engine::RenderSystem>(backend);
    t.Step(1);
    EXPECT_EQ(backend.frames, 1) << "no picture to leave up yet";
    EXPECT_TRUE(render.LastCost().drawn);
}

TEST_F(FrameSkip, ACameraFillingItsTargetDoesNotKeepTheWindowDrawing) {
    auto& photo = t.scene.CreateObject("photo camera").AddComponent<engine::Camera>();
    photo.targetTexture = std::make_shared<engine::Texture>("photo", 8, 8);
    sprite->sprite = engine::Sprite::FromTexture(photo.targetTexture, 1);
    // The photo shows on screen; drawing it bumps its version, which alone is no change.
    EXPECT_EQ(DrawnOver(10), 1);
    quad->GetTransform().Translate({2, 0, 0});
    EXPECT_EQ(DrawnOver(10), 1);
}

TEST(RenderSystemCost, AFrameDrawnEachTimeCountsItsDrawListsAndBackend) {
    testsupport::TestScene t;
    CountingBackend backend;
    auto& render = t.scene.AddSystem<engine::RenderSystem>(backend);
    t.scene.CreateObject("camera").AddComponent<engine::Camera>();
    t.Step(3);
    EXPECT_EQ(backend.frames, 3) << "without skipUnchanged every frame is drawn";
    EXPECT_TRUE(render.LastCost().drawn);
    EXPECT_GE(render.LastCost().drawListSeconds, 0);
    EXPECT_GE(render.LastCost().backendSeconds, 0);
    EXPECT_LE(render.LastCost().drawListSeconds + render.LastCost().backendSeconds, t.scene.LastStepSeconds());
}

}  // namespace
