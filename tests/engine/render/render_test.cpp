// Drawing through the software backend: a known mesh read back from a render
// target, sorting order, screen-space items over the world, clip rectangles.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "support/TestScene.h"

using engine::Color;
using engine::Color32;
using engine::Vector3;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// A 100x100 world-unit view: the camera at the origin with orthographic size 50
// sees x and y from -50 to 50, one unit per pixel of a 100x100 target.
struct RenderFixture : ::testing::Test {
    testsupport::TestScene t;
    std::unique_ptr<engine::SdlRenderBackend> backend = engine::SdlRenderBackend::Headless(100, 100);
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;
    engine::TextureRef target = std::make_shared<engine::Texture>("target", 100, 100);

    void SetUp() override {
        ASSERT_TRUE(backend);
        render = &t.scene.AddSystem<engine::RenderSystem>(*backend);
        auto& cam = t.scene.CreateObject("camera");
        cam.transform.SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->orthographicSize = 50;
        camera->backgroundColor = Color::Black();
        camera->targetTexture = target;
    }

    engine::MeshRenderer& Quad(const char* name, float x0, float y0, float x1, float y1, std::vector<Color> colors,
                               int order = 0) {
        auto& o = t.scene.CreateObject(name);
        auto mesh = std::make_shared<engine::Mesh>();
        EXPECT_TRUE(mesh->SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}));
        EXPECT_TRUE(mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
        EXPECT_TRUE(mesh->SetColors(colors)) << name << ": one colour per corner";
        EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
        o.AddComponent<engine::MeshFilter>().mesh = mesh;
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.sortingOrder = order;
        return r;
    }
    engine::MeshRenderer& Quad(const char* name, float x0, float y0, float x1, float y1, Color color, int order = 0) {
        return Quad(name, x0, y0, x1, y1, std::vector<Color>(4, color), order);
    }

    // Pixel at world point (x, y) of the target.
    Color32 At(float x, float y) const { return target->GetPixel(int(x + 50), int(y + 50)); }
};

TEST_F(RenderFixture, ReadsBackAMeshWithItsVertexColoursAndTexture) {
    // Left half: a mesh with plain vertex colours. Right half: a 2x2 texture whose
    // bottom-left texel is red (row 0 at the bottom), tinted by the vertex colour.
    Quad("plain", -50, -50, 0, 50, Color{0, 0, 1, 1});
    auto tex = std::make_shared<engine::Texture>("checker", 2, 2);
    tex->SetPixel(0, 0, kRed);
    tex->SetPixel(1, 0, kGreen);
    tex->SetPixel(0, 1, kBlue);
    tex->SetPixel(1, 1, kWhite);
    auto& textured = Quad("textured", 0, -50, 50, 50, Color{1, 1, 1, 1});
    textured.material = std::make_shared<engine::Material>("checker");
    textured.material->SetMainTexture(tex);

    unsigned before = target->version;
    render->RenderCamera(*camera);
    EXPECT_GT(target->version, before);
    EXPECT_EQ(At(-25, 0), kBlue);
    // The texture spans x 0..50 and y -50..50: texel (0,0) at the bottom left quarter.
    // (Sampled near the corners: between texels the colours blend.)
    EXPECT_EQ(At(4, -46), kRed);
    EXPECT_EQ(At(46, -46), kGreen);
    EXPECT_EQ(At(4, 46), kBlue);
    EXPECT_EQ(At(46, 46), kWhite);

    // A tint halves the green channel; a new texture version is uploaded again.
    textured.material->color = Color{1, 0.5f, 1, 1};
    tex->SetPixel(1, 1, kGreen);
    ++tex->version;
    render->RenderCamera(*camera);
    Color32 tinted = At(46, 46);
    EXPECT_EQ(tinted.r, 0);
    EXPECT_NEAR(tinted.g, 128, 2);
    EXPECT_EQ(At(46, -46).r, 0);
}

TEST_F(RenderFixture, SpritesDrawUprightAndTinted) {
    auto tex = std::make_shared<engine::Texture>("sprite", 2, 2);
    tex->SetPixel(0, 0, kRed);
    tex->SetPixel(1, 0, kGreen);
    tex->SetPixel(0, 1, kBlue);
    tex->SetPixel(1, 1, kWhite);
    auto& o = t.scene.CreateObject("sprite");
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    sr.sprite = engine::Sprite::FromTexture(tex, 0.02f);  // 2 texels make 100 units: the whole view
    render->RenderCamera(*camera);
    EXPECT_EQ(At(-46, -46), kRed);
    EXPECT_EQ(At(46, -46), kGreen);
    EXPECT_EQ(At(-46, 46), kBlue);
    EXPECT_EQ(At(46, 46), kWhite);
    sr.color = Color{1, 1, 1, 0.5f};  // half see-through over the black background
    render->RenderCamera(*camera);
    EXPECT_NEAR(At(46, 46).r, 128, 2);
}

TEST_F(RenderFixture, VertexColoursBlendAcrossTheTriangle) {
    Quad("gradient", -50, -50, 50, 50, {Color{1, 0, 0, 1}, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, Color{0, 0, 1, 1}});
    render->RenderCamera(*camera);
    Color32 bottom = At(0, -45), middle = At(0, 0), top = At(0, 45);
    EXPECT_GT(bottom.r, 220);
    EXPECT_GT(top.b, 220);
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
}

TEST_F(RenderFixture, HigherSortingOrderCoversLowerWhateverTheAddingOrder) {
    Quad("front", -20, -20, 20, 20, Color{1, 0, 0, 1}, 7500);
    Quad("back", -40, -40, 40, 40, Color{0, 1, 0, 1}, -5000);
    Quad("tie-first", 30, 30, 50, 50, Color{0, 0, 1, 1}, 5);
    Quad("tie-second", 30, 30, 50, 50, Color{1, 1, 1, 1}, 5);
    render->RenderCamera(*camera);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(-30, -30), kGreen);
    EXPECT_EQ(At(45, 45), kWhite);  // equal orders: the later one on top
    EXPECT_EQ(At(-45, 45), (Color32{0, 0, 0, 255}));
}

// Items sharing a texture are drawn together only while nothing else lies
// between them in the draw order: a batch of "a" must not jump over "b".
TEST_F(RenderFixture, ItemsOfOneTextureInterleavedWithAnotherKeepTheirOrder) {
    auto flat = [](Color32 c) {
        auto material = std::make_shared<engine::Material>("flat");
        material->SetMainTexture(std::make_shared<engine::Texture>("flat", 2, 2, c));
        return material;
    };
    auto red = flat(kRed), green = flat(kGreen);
    Quad("a-back", -40, -40, 40, 40, Color::White(), 1).material = red;
    Quad("b-middle", -30, -30, 30, 30, Color::White(), 2).material = green;
    Quad("a-front", -10, -10, 10, 10, Color::White(), 3).material = red;
    Quad("b-untextured", 20, 20, 25, 25, Color{0, 0, 1, 1}, 4);
    render->RenderCamera(*camera);
    EXPECT_EQ(At(-35, -35), kRed);
    EXPECT_EQ(At(-20, -20), kGreen);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(22, 22), kBlue);
}

TEST_F(RenderFixture, ScreenSpaceItemsDrawOverTheWorldInsideTheirClip) {
    struct Overlay : engine::Component, engine::Drawable {
        void CollectDraws(engine::DrawList& list, const engine::Camera&) const override {
            engine::DrawItem item;
            item.space = engine::DrawSpace::Screen;
            item.sortingOrder = -100000;
            item.clip = {0, 0, 50, 100};  // the left half of the screen only
            const Vector3 corners[4] = {{0, 40, 0}, {100, 40, 0}, {100, 60, 0}, {0, 60, 0}};
            const engine::Vector2 uvs[4] = {};
            list.AddQuad(item, corners, uvs, Color{1, 1, 1, 1});
        }
    };
    Quad("world", -50, -50, 50, 50, Color{1, 0, 0, 1}, 30000);
    t.scene.CreateObject("ui").AddComponent<Overlay>();
    render->RenderCamera(*camera);
    EXPECT_EQ(At(-25, 0), kWhite);  // screen pixel (25, 50): inside the clip
    EXPECT_EQ(At(25, 0), kRed);     // clipped away
    EXPECT_EQ(At(-25, 30), kRed);   // above the band
}

TEST_F(RenderFixture, DisabledInactiveAndCulledRenderersAreNotDrawn) {
    Quad("disabled", -50, -50, 0, 0, Color{1, 0, 0, 1}).SetEnabled(false);
    Quad("inactive", 0, -50, 50, 0, Color{1, 0, 0, 1}).GetObject().SetActive(false);
    auto& culled = Quad("culled", -50, 0, 0, 50, Color{1, 0, 0, 1});
    culled.GetObject().layer = engine::Layers::Shaved;
    camera->cullingMask = ~(1u << engine::Layers::Shaved);
    render->RenderCamera(*camera);
    for (auto p : {engine::Vector2{-25, -25}, {25, -25}, {-25, 25}}) EXPECT_EQ(At(p.x, p.y), (Color32{0, 0, 0, 255}));
}

TEST_F(RenderFixture, AFrameDrawsScreenCamerasOverTheBackgroundAndFillsTargets) {
    auto& screenCam = t.scene.CreateObject("main");
    screenCam.tag = engine::Camera::kMainCameraTag;
    auto& main = screenCam.AddComponent<engine::Camera>();
    main.orthographicSize = 50;
    main.backgroundColor = Color{0, 1, 0, 1};
    main.rect = {0, 0, 0.5f, 1};  // left half of the screen
    Quad("mark", -10, -10, 10, 10, Color{1, 0, 0, 1});

    t.Step();                   // the frame's end draws every camera
    EXPECT_EQ(At(0, 0), kRed);  // the target camera
    engine::Texture screen;
    ASSERT_TRUE(backend->ReadScreen(screen));
    ASSERT_EQ(screen.Width(), 100);
    EXPECT_EQ(screen.GetPixel(5, 95), kGreen);                    // background of the half-width camera
    EXPECT_EQ(screen.GetPixel(75, 50), (Color32{0, 0, 0, 255}));  // outside every camera
    EXPECT_EQ(screen.GetPixel(25, 50), kRed);                     // the mark, squeezed into the half
}

TEST_F(RenderFixture, BrokenMeshTrianglesNeverReachTheScreen) {
    auto& r = Quad("broken", -50, -50, 50, 50, Color{1, 0, 0, 1});
    // The mesh refuses indices past its vertices and keeps the quad it had.
    EXPECT_FALSE(r.GetComponent<engine::MeshFilter>()->mesh->SetTriangles({0, 1, 2, 0, 2, 99, 0}));
    render->RenderCamera(*camera);
    EXPECT_EQ(At(40, -40), kRed);
    EXPECT_EQ(At(-40, 40), kRed);
}

}  // namespace

TEST(RenderSystem, DrawsEachFrameOnlyWhenAskedTo) {
    for (bool eachFrame : {true, false}) {
        testsupport::TestScene t;
        auto backend = engine::SdlRenderBackend::Headless(16, 16);
        ASSERT_TRUE(backend);
        auto& render = t.scene.AddSystem<engine::RenderSystem>(*backend, eachFrame);
        auto& camera = t.scene.CreateObject("camera").AddComponent<engine::Camera>();
        camera.targetTexture = std::make_shared<engine::Texture>("target", 16, 16);
        unsigned before = camera.targetTexture->version;
        t.Step();
        EXPECT_EQ(camera.targetTexture->version > before, eachFrame);
        render.RenderCamera(camera);  // on request it always draws
        EXPECT_GT(camera.targetTexture->version, before);
    }
}
