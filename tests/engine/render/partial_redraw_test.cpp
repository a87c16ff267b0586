// The software path keeps the last picture and draws again only around what
// changed: over sequences of frames (items moving, turning, appearing,
// vanishing, swapping places, changing colour or pixels, meshes rebuilt beside
// sprites in one batch, clipped items, the whole scene changing) the kept
// screen is byte for byte the screen drawn whole, and a small change draws
// only part of it. Where the rest comes from: ChangedArea's table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/render/ChangedArea.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "support/TestScene.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::PixelRect;
using engine::Vector3;

// Renders one scene through two headless backends and compares their pixels after every change.
// The fixture's window system draws on a backend that may keep part of its last picture, while the
// reference system draws the same scene whole on the other. Tests edit the Shape list, and Scenery
// turns it into draw items afresh for each render, so both systems see the same edit. FrameMatches
// must follow each edit, because it steps the scene, renders the reference and compares. The last
// test leaves rendering aside and checks ChangedArea on hand-written item lists.
constexpr int kWidth = 160, kHeight = 120;

// Quads and a mesh the test moves about freely; world units are pixels, the
// origin at the screen's centre.
struct Shape {
    // The defaults make an upright white square, 20 units a side, at the origin, so a shape only
    // has to name what differs.
    float x = 0, y = 0, halfWidth = 10, halfHeight = 10, degrees = 0;
    Color color = Color::White();
    engine::TextureRef texture{};
    int order = 0;
    bool visible = true;
    bool screen = false;  // drawn in screen pixels instead of the world
    engine::Rect clip{};  // screen pixels; width 0: none
    bool asMesh = false;  // the shape's mesh (three triangles) instead of a quad
};

struct Scenery : engine::Component, engine::Drawable {
    std::vector<Shape> shapes;
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();

    void CollectDraws(engine::DrawList& list, const engine::Camera&) const override {
        for (const Shape& s : shapes) {
            // A hidden shape adds no item at all, so showing one inserts into the drawing order
            // instead of changing an item already there.
            if (!s.visible) continue;
            engine::DrawItem item;
            item.space = s.screen ? engine::DrawSpace::Screen : engine::DrawSpace::World;
            item.sortingOrder = s.order;
            item.texture = s.texture;
            item.clip = s.clip;
            if (s.asMesh) {
                // The item holds a plain pointer, and the component's shared_ptr keeps the mesh
                // alive behind it. A mesh shape uses only its position; the half sizes and degrees
                // have no effect on it.
                item.mesh = mesh.get();
                item.tint = s.color;
                item.transform.m[0][3] = s.x;
                item.transform.m[1][3] = s.y;
                list.Add(item);
                continue;
            }
            // The corner offset is turned about the shape's centre before the position is added.
            // At 90 degrees the offset (10, 0) becomes (0, 10).
            const float c = std::cos(s.degrees * 3.14159265f / 180), n = std::sin(s.degrees * 3.14159265f / 180);
            auto corner = [&](float dx, float dy) { return Vector3{s.x + dx * c - dy * n, s.y + dx * n + dy * c, 0}; };
            const Vector3 corners[4] = {corner(-s.halfWidth, -s.halfHeight), corner(s.halfWidth, -s.halfHeight),
                                        corner(s.halfWidth, s.halfHeight), corner(-s.halfWidth, s.halfHeight)};
            // In the same order as the corners: from the lower left along the bottom edge, then
            // back along the top, with v 0 at the bottom.
            const engine::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            list.AddQuad(item, corners, uvs, s.color);
        }
    }
};

// Fine grain, many texels to a pixel: a triangle's texels drawn from a row's
// wrong end would show.
engine::TextureRef Grain() {
    // On the 36x24 pixel turned quad this gives about six texels to a pixel across and four down.
    auto texture = std::make_shared<engine::Texture>("grain", 211, 97);
    std::uint32_t seed = 1;
    for (Color32& p : texture->MutablePixels()) {
        // A fixed seed and wrapping unsigned arithmetic give the same grain on every run, so a
        // differing pixel can be reproduced.
        seed = seed * 1664525u + 1013904223u;
        p = {std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8), 255};
    }
    return texture;
}

// The shift sets the red of the textures apart. Alpha runs from 128 to 248, so nothing drawn with
// them is opaque, and drawing twice over a kept pixel or in another order shows.
engine::TextureRef Gradient(const char* name, int shift) {
    auto texture = std::make_shared<engine::Texture>(name, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture->MutablePixels()[y * 16 + x] = {std::uint8_t(x * 16 + shift), std::uint8_t(y * 16),
                                                    std::uint8_t((x ^ y) * 16), std::uint8_t(128 + x * 8)};
    return texture;
}

// The shapes by their place in Scenery::shapes.
enum : int { kBackdrop, kSprite, kTurned, kGlass, kMesh, kBeside, kClipped, kHidden };

// Members are built in the order they are declared: the scene and the backends must come before
// the systems made from them, and the scene before its camera and scenery.
struct PartialRedraw : ::testing::Test {
    testsupport::TestScene t;
    std::unique_ptr<engine::SdlRenderBackend> kept = engine::SdlRenderBackend::Headless(kWidth, kHeight);
    std::unique_ptr<engine::SdlRenderBackend> whole = engine::SdlRenderBackend::Headless(kWidth, kHeight);
    engine::RenderSystem& window = t.scene.AddSystem<engine::RenderSystem>(*kept);
    engine::RenderSystem& reference = t.scene.AddSystem<engine::RenderSystem>(*whole, false);
    engine::Camera& camera = t.scene.CreateObject("camera").AddComponent<engine::Camera>();
    Scenery& scenery = t.scene.CreateObject("scenery").AddComponent<Scenery>();
    engine::TextureRef paper = Gradient("paper", 0), ink = Gradient("ink", 7), dye = Gradient("dye", 3),
                       grain = Grain();
    int partialFrames = 0;

    void SetUp() override {
        window.skipUnchanged = true;
        // Half the canvas height, which makes one world unit one pixel. The pixel positions worked
        // out in the tests depend on it.
        camera.orthographicSize = kHeight / 2.0f;
        camera.backgroundColor = {0.2f, 0.3f, 0.4f, 1};
        // Five points: four for the first two triangles, and a fifth above them that only the
        // third triangle uses.
        ASSERT_TRUE(scenery.mesh->SetVertices({{-12, -8, 0}, {10, -10, 0}, {12, 9, 0}, {-9, 11, 0}, {0, 16, 0}}));
        ASSERT_TRUE(scenery.mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 1}}));
        ASSERT_TRUE(scenery.mesh->SetTriangles({0, 1, 2, 0, 2, 3, 3, 2, 4}));
        auto& s = scenery.shapes;
        // kHidden must stay the last name in the enum, as the size of the list is taken from it.
        s.resize(kHidden + 1);
        s[kBackdrop] = {.halfWidth = 70, .halfHeight = 50, .color = {1, 1, 1, 0.9f}, .texture = paper, .order = -10};
        s[kSprite] = {.x = -45, .y = 20, .halfWidth = 14, .halfHeight = 9, .texture = ink, .order = 1};
        s[kTurned] = {.x = 10, .y = -5, .halfWidth = 18, .halfHeight = 12, .degrees = 25, .texture = grain, .order = 2};
        s[kGlass] = {.x = 20, .y = 0, .halfWidth = 15, .halfHeight = 20, .color = {0, 1, 0.5f, 0.5f}, .order = 3};
        // The mesh's odd third triangle and the quad after it share a batch (one texture, one order).
        s[kMesh] = {.x = 45, .y = 25, .texture = paper, .order = 4, .asMesh = true};
        s[kBeside] = {.x = 55, .y = 30, .halfWidth = 6, .halfHeight = 6, .texture = paper, .order = 4};
        // The quad reaches from x 10 to 70 while its clip starts at 20 and is 30 wide, so both
        // ends are cut off.
        s[kClipped] = {.x = 40,
                       .y = 100,
                       .halfWidth = 30,
                       .halfHeight = 8,
                       .color = {1, 0.5f, 0, 0.8f},
                       .texture = ink,
                       .order = 0,
                       .screen = true,
                       .clip = {20, 92, 30, 20}};
        s[kHidden] = {
            .x = -30, .y = -30, .halfWidth = 8, .halfHeight = 8, .color = {1, 0, 0, 1}, .order = 5, .visible = false};
        // Gives the window a picture to keep before any test makes its change.
        FrameMatches("the first frame");
    }

    // Steps a frame the window draws and checks it against the same frame drawn whole.
    void FrameMatches(const std::string& what) {
        SCOPED_TRACE(what);
        t.Step();
        // A step that drew nothing fails here, so an edit passed to this check has to be one that
        // leads to a drawn frame.
        ASSERT_TRUE(window.LastCost().drawn);
        const PixelRect area = kept->LastDrawnArea();
        if (!(area == PixelRect{0, 0, kWidth, kHeight})) ++partialFrames;
        reference.Render(t.scene);
        engine::Texture a, b;
        ASSERT_TRUE(kept->ReadScreen(a));
        ASSERT_TRUE(whole->ReadScreen(b));
        ASSERT_EQ(a.Pixels().size(), b.Pixels().size());
        for (std::size_t i = 0; i < a.Pixels().size(); ++i)
            if (!(a.Pixels()[i] == b.Pixels()[i])) {
                // Pixels run row by row from the bottom, so on this canvas index 325 is pixel (5,
                // 2).
                ADD_FAILURE() << "pixel (" << i % kWidth << ", " << i / kWidth << " from the bottom) differs";
                // One report is enough: a frame that went wrong altogether could differ in all
                // 19200 pixels.
                return;
            }
    }
};

// The cases share one fixture and their edits add up, each starting from the scene the one before
// it left. Moving, removing or reordering a case changes what the later ones draw.
TEST_F(PartialRedraw, AKeptScreenIsTheScreenDrawnWhole) {
    using Change = std::function<void(PartialRedraw&)>;
    struct Case {
        const char* what;
        std::vector<Change> frames;
        bool partial;  // whether some frame may keep part of the screen
    } cases[] = {
        {"a sprite moves, by whole and by broken pixels",
         {[](PartialRedraw& f) { f.scenery.shapes[kSprite].x += 7; },
          [](PartialRedraw& f) { f.scenery.shapes[kSprite].y -= 2.6f; },
          [](PartialRedraw& f) { f.scenery.shapes[kSprite].x += 0.6f; }},
         true},
        {"a turned quad turns and moves under the glass",
         {[](PartialRedraw& f) { f.scenery.shapes[kTurned].degrees += 10; },
          [](PartialRedraw& f) { f.scenery.shapes[kTurned].x += 3.3f; }},
         true},
        {"an item appears, then vanishes",
         {[](PartialRedraw& f) { f.scenery.shapes[kHidden].visible = true; },
          [](PartialRedraw& f) { f.scenery.shapes[kHidden].visible = false; }},
         true},
        {"an item appears over the right half of a turned quad",
         {[](PartialRedraw& f) {
             // The small square covers x 22 to 38 and the turned quad is centred near 13, so the
             // redrawn area cuts through the quad and its rows have to start partway along.
             f.scenery.shapes[kHidden].x = 30;
             f.scenery.shapes[kHidden].y = -5;
             f.scenery.shapes[kHidden].visible = true;
         }},
         true},
        {"a small item crosses a large turned quad",
         {[](PartialRedraw& f) {
              auto& turned = f.scenery.shapes[kTurned];
              // The quad grows to 120x90 pixels. The square is still visible from the case before;
              // it first jumps left and then goes right in steps of 12, less than its width of 16,
              // so its old and new places overlap.
              turned.halfWidth = 60, turned.halfHeight = 45, turned.degrees = 7;
          },
          [](PartialRedraw& f) { f.scenery.shapes[kHidden].x = 5; },
          [](PartialRedraw& f) { f.scenery.shapes[kHidden].x = 17; },
          [](PartialRedraw& f) { f.scenery.shapes[kHidden].x = 29; },
          [](PartialRedraw& f) { f.scenery.shapes[kHidden].x = 41; },
          [](PartialRedraw& f) { f.scenery.shapes[kHidden].x = 53; },
          [](PartialRedraw& f) {
              // Puts the quad back to its first size and hides the square, so that the later cases
              // again have small items to change.
              auto& turned = f.scenery.shapes[kTurned];
              turned.halfWidth = 18, turned.halfHeight = 12, turned.degrees = 25;
              f.scenery.shapes[kHidden].visible = false;
          }},
         true},
        {"overlapping items swap their order",
         {[](PartialRedraw& f) { std::swap(f.scenery.shapes[kTurned].order, f.scenery.shapes[kGlass].order); }},
         true},
        {"a colour changes",
         {[](PartialRedraw& f) {
             f.scenery.shapes[kGlass].color = {1, 0, 1, 0.3f};
         }},
         true},
        {"a texture's pixels change",
         {[](PartialRedraw& f) {
             f.ink->MutablePixels()[5] = {255, 255, 255, 255};
             // The write leaves the texture's address and size as they were; the raised version
             // marks its pixels as changed.
             ++f.ink->version;
         }},
         false},
        {"a sprite takes another texture", {[](PartialRedraw& f) { f.scenery.shapes[kSprite].texture = f.dye; }}, true},
        {"a mesh is rebuilt beside a sprite of its batch",
         {[](PartialRedraw& f) {
              // Only the fifth vertex moves. The count stays at five, so the texture coordinates
              // and triangles set earlier still fit. An assertion in the lambda ends the lambda,
              // not the test.
              ASSERT_TRUE(
                  f.scenery.mesh->SetVertices({{-12, -8, 0}, {10, -10, 0}, {12, 9, 0}, {-9, 11, 0}, {4, 18, 0}}));
          },
          [](PartialRedraw& f) { f.scenery.shapes[kMesh].x -= 4; },
          [](PartialRedraw& f) { f.scenery.shapes[kMesh].visible = false; }},
         true},
        {"a clipped item moves, and its clip",
         {[](PartialRedraw& f) { f.scenery.shapes[kClipped].x += 5; },
          [](PartialRedraw& f) { f.scenery.shapes[kClipped].clip.x -= 12; }},
         true},
        {"several things at once, frame after frame",
         {[](PartialRedraw& f) {
              // Two items far apart change in one frame, so both must be brought up to date by the
              // same redraw.
              f.scenery.shapes[kSprite].x += 2;
              f.scenery.shapes[kTurned].degrees -= 3;
          },
          [](PartialRedraw& f) {
              f.scenery.shapes[kSprite].x += 2;
              f.scenery.shapes[kBeside].y -= 1.5f;
          },
          [](PartialRedraw& f) { f.scenery.shapes[kGlass].halfWidth += 4; }},
         true},
        {"the whole scene changes",
         {[](PartialRedraw& f) {
              // Moving the camera shifts every item in the world at once, while the clipped item,
              // placed in screen pixels, stays where it is.
              f.camera.GetTransform().Translate({5, 0, 0});
          },
          [](PartialRedraw& f) { f.camera.backgroundColor = Color::White(); },
          [](PartialRedraw& f) { f.scenery.shapes[kBackdrop].x += 1; }},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter runs on through all the cases, so each one compares against its own starting
        // value.
        const int partialBefore = partialFrames;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            c.frames[i](*this);
            FrameMatches("frame " + std::to_string(i + 1));
        }
        // The flag works one way only: true demands at least one partial frame, while false
        // accepts partial and whole frames alike.
        if (c.partial) {
            EXPECT_GT(partialFrames, partialBefore) << "every frame was drawn whole";
        }
    }
}

TEST_F(PartialRedraw, ASmallChangeDrawsOnlyTheAreaAroundIt) {
    scenery.shapes[kHidden].visible = true;  // pixels 42..58 across, 82..98 down
    FrameMatches("a small square shown");
    // The square's centre is at 80 - 30 = 50 across and 60 + 30 = 90 down, with 8 pixels to each
    // side. The area counts rows from the top, and its x1 and y1 lie one past the last pixel, so
    // 59 takes in column 58.
    const PixelRect area = kept->LastDrawnArea();
    EXPECT_LE(area.x0, 42);
    // The backdrop starts at column 80 - 70 = 10, so an area widened to the whole backdrop would
    // fail here.
    EXPECT_GE(area.x0, 32) << "the backdrop is a sprite: the area need not reach its left edge";
    EXPECT_GE(area.x1, 59);
    EXPECT_LE(area.y0, 82);
    EXPECT_GE(area.y1, 99);
    EXPECT_LT((area.x1 - area.x0) * (area.y1 - area.y0), kWidth * kHeight / 2);
}

// The window may keep pixels only while the backend still shows the window's own last frame. Once
// something else has drawn there, what it remembers of its items no longer describes the screen.
TEST_F(PartialRedraw, AnythingElseDrawnOnTheScreenDrawsTheNextFrameWhole) {
    const PixelRect all{0, 0, kWidth, kHeight};
    struct Case {
        const char* what;
        std::function<void(PartialRedraw&)> drawElsewhere;
    } cases[] = {
        {"a frame drawn whole on request",
         [](PartialRedraw& f) {
             // A second system on the window's own backend, rendered by hand, so the window has no
             // part in this drawing.
             auto& other = f.t.scene.AddSystem<engine::RenderSystem>(*f.kept, false);
             f.scenery.shapes[kSprite].x += 30;
             other.Render(f.t.scene);
         }},
        {"a camera drawn on its own", [](PartialRedraw& f) { f.window.RenderCamera(f.camera); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.drawElsewhere(*this);
        // Toggling the small square is a change that would otherwise redraw only a part, so a full
        // area must come from the drawing elsewhere.
        scenery.shapes[kHidden].visible = !scenery.shapes[kHidden].visible;
        FrameMatches("the window's next frame");
        EXPECT_EQ(kept->LastDrawnArea(), all);
    }
}

// Marks and bounds of items in drawing order, written as "a1 b2": mark a, and
// the bounds of pixel row n.
std::vector<engine::ItemPlace> Items(std::initializer_list<std::pair<char, int>> items) {
    std::vector<engine::ItemPlace> out;
    // The letter's character code serves as the mark. {'b', 7} becomes the bounds {0, 7, 1, 8},
    // one pixel wide and one high, with the far edges not included.
    for (auto [mark, row] : items) out.push_back({std::uint64_t(mark), {0, row, 1, row + 1}});
    return out;
}

// The expected area is the box around the old and new bounds of the items that differ. When b on
// row 2 becomes x on row 5 it spans rows 2 to 5, written {0, 2, 1, 6}. An item moved to the back
// counts alone, not those it passed; equal items are matched one for one; and empty bounds add
// nothing.
TEST(ChangedArea, CoversWhatAppearedVanishedChangedOrMovedInTheOrder) {
    struct Case {
        const char* what;
        std::vector<engine::ItemPlace> before, now;
        PixelRect area;
    } cases[] = {
        {"nothing changed", Items({{'a', 1}, {'b', 2}}), Items({{'a', 1}, {'b', 2}}), {}},
        {"one item changed its mark",
         Items({{'a', 1}, {'b', 2}, {'c', 3}}),
         Items({{'a', 1}, {'x', 5}, {'c', 3}}),
         {0, 2, 1, 6}},
        {"an item appeared in the middle",
         Items({{'a', 1}, {'c', 3}}),
         Items({{'a', 1}, {'b', 7}, {'c', 3}}),
         {0, 7, 1, 8}},
        {"an item vanished", Items({{'a', 1}, {'b', 7}, {'c', 3}}), Items({{'a', 1}, {'c', 3}}), {0, 7, 1, 8}},
        {"two overlapping items swapped",
         Items({{'a', 1}, {'b', 2}, {'c', 2}, {'d', 4}}),
         Items({{'a', 1}, {'c', 2}, {'b', 2}, {'d', 4}}),
         {0, 2, 1, 3}},
        {"an item moved from the front to the back",
         Items({{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}}),
         Items({{'b', 2}, {'c', 3}, {'d', 4}, {'a', 1}}),
         {0, 1, 1, 2}},
        {"twins: one of them gone",
         Items({{'a', 1}, {'t', 5}, {'t', 5}, {'c', 3}}),
         Items({{'a', 1}, {'t', 5}, {'c', 3}}),
         {0, 5, 1, 6}},
        {"everything new", Items({{'a', 1}}), Items({{'b', 9}}), {0, 1, 1, 10}},
        {"an item that draws nothing", Items({{'a', 1}}), {{std::uint64_t('a'), {0, 1, 1, 2}}, {9, {}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::ChangedArea(c.before, c.now), c.area);
    }
}

}  // namespace
