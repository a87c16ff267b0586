// What the canvas hands to the renderer: screen-space quads at the canvas's
// order in hierarchy order, filled images cut to their fill, clipped scroll
// content, and text glyphs.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiScene.h"
#include "engine/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using engine::DrawList;
using engine::DrawSpace;
using engine::Rect;
using engine::Vector2;
using engine::ui::Image;

namespace {

// The base class is built before these members, so the scene and its canvas already exist when the
// camera is added.
struct Drawn : uitest::UiScene {
    engine::Camera& camera = t.scene.CreateObject("cam").AddComponent<engine::Camera>();
    DrawList list;

    const DrawList& Collect() {
        // The list is reused, so without this a second collect in one test would still show the
        // items of the first. Corner and Area read the same list and are meaningful only after a
        // call to this.
        list.Clear();
        canvas->CollectDraws(list, camera);
        return list;
    }
    // Corner i of item n as a point on screen.
    Vector2 Corner(std::size_t n, int i) const {
        const auto& item = list.Items()[n];
        // All items share one vertex array, so the corner number counts from the item's first
        // vertex.
        return Vector2(list.Vertices()[item.firstVertex + i].position);
    }
    // Area of item n's quad (a fan from corner 0).
    float Area(std::size_t n) const {
        // Adds up the cross products of neighbouring corners, which gives twice the area with a
        // sign that depends on the winding. A 100 x 50 quad at the origin sums to 0 + 5000 + 5000
        // + 0 = 10000, so 5000. The remainder by 4 joins the last corner to the first.
        float a = 0;
        for (int i = 0; i < 4; ++i) {
            Vector2 p = Corner(n, i), q = Corner(n, (i + 1) % 4);
            a += p.x * q.y - q.x * p.y;
        }
        return std::fabs(a) / 2;
    }
};

TEST(UiDraw, GraphicsDrawInHierarchyOrderAtTheCanvasOrder) {
    Drawn ui;
    ui.canvas->sortingOrder = 4;
    auto& back = ui.Image("back", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    auto& front = ui.Image("front", {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {100, 100}});
    auto& child = ui.Image("child", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}}, &back.GetObject());
    child.color = {1, 0, 0, 1};
    front.GetTransform().SetAsFirstSibling();  // now: front, back, child
    // Inactive objects hand over nothing, so three items are expected and not four.
    ui.Image("hidden", {}).GetObject().SetActive(false);
    ui.Collect();
    ASSERT_EQ(ui.list.Items().size(), 3u);
    for (const auto& item : ui.list.Items()) {
        EXPECT_EQ(item.space, DrawSpace::Screen);
        EXPECT_EQ(item.sortingOrder, 4);
    }
    // Corner 0 is the lower left and only front starts at (50, 50), so this shows that the
    // reordering took effect.
    EXPECT_EQ(ui.Corner(0, 0), (Vector2{50, 50}));
    // Corner 2 is the upper right: (100, 100) for back, where front would give (150, 150).
    EXPECT_EQ(ui.Corner(1, 2), (Vector2{100, 100}));
    // The child shares its lower left corner with back, so it is told apart by its colour.
    EXPECT_EQ(ui.list.Vertices()[ui.list.Items()[2].firstVertex].color, child.color);
}

TEST(UiDraw, AnOverlayIsNotDrawnIntoARenderTarget) {
    Drawn ui;
    ui.Image("panel", {});
    // Any target will do; what matters is that the camera no longer draws to the screen.
    ui.camera.targetTexture = std::make_shared<engine::Texture>("photo", 8, 8);
    EXPECT_TRUE(ui.Collect().Items().empty());
}

TEST(UiDraw, ScrollContentIsClippedToTheViewport) {
    Drawn ui;
    auto& view = ui.Image("view", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100}});
    // Content is a bare rectangle, so it adds no item; the two expected are view and near.
    auto& content = ui.Rect("content", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100}}, &view.GetObject());
    view.GetObject().AddComponent<engine::ui::ScrollRect>().content = &content;
    // On screen this covers x from 60 to 160 while the viewport ends at 110, so it is partly
    // visible and gets listed.
    ui.Image("near", {{0, 0}, {0, 0}, {0, 0}, {50, 0}, {100, 100}}, &content.GetObject());
    // Starts at x = 260, well past the viewport's edge at 110.
    ui.Image("far", {{0, 0}, {0, 0}, {0, 0}, {250, 0}, {100, 100}}, &content.GetObject());
    ui.Collect();
    ASSERT_EQ(ui.list.Items().size(), 2u) << "the far item is wholly outside and not listed";
    // The quad is clipped to the viewport in screen coordinates, not to the part of it that the
    // item covers.
    EXPECT_EQ(ui.list.Items()[1].clip, (Rect{10, 10, 100, 100}));
}

struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    // Checked besides the area, because a fill may be split into several draw items.
    std::size_t quads;
    float area;  // share of the rectangle covered
};

class FillTable : public testing::TestWithParam<FillCase> {};

TEST_P(FillTable, CoversItsShareOfTheRectangle) {
    Drawn ui;
    auto& bar = ui.Image("bar", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
    bar.type = Image::Type::Filled;
    bar.fillMethod = GetParam().method;
    bar.fillOrigin = GetParam().origin;
    bar.SetFillAmount(GetParam().amount);
    // The fill is cut when the draws are collected, so all fill settings have to be made before
    // this.
    ui.Collect();
    ASSERT_EQ(ui.list.Items().size(), GetParam().quads);
    float area = 0;
    // The sum equals the covered share only while the pieces do not overlap; doubled pieces would
    // show up as too large an area.
    for (std::size_t i = 0; i < ui.list.Items().size(); ++i) area += ui.Area(i);
    // The whole is 40000 square pixels, so an amount of 0.25 has to cover 10000.
    EXPECT_NEAR(area / (200 * 200), GetParam().area, 1e-4f);
}

using M = Image::FillMethod;
// In the radial rows a quarter or less takes one quad, a half takes two and three quarters take
// three, while a full dial is one plain quad again. An amount of zero lists no item. Changing the
// origin moves the covered part but not its share.
INSTANTIATE_TEST_SUITE_P(
    UiDraw, FillTable,
    testing::Values(FillCase{M::Horizontal, 0, 0.25f, 1, 0.25f}, FillCase{M::Horizontal, 1, 0.7f, 1, 0.7f},
                    FillCase{M::Vertical, 1, 0.5f, 1, 0.5f}, FillCase{M::Horizontal, 0, 0, 0, 0},
                    FillCase{M::Radial360, 0, 0.125f, 1, 0.125f}, FillCase{M::Radial360, 2, 0.25f, 1, 0.25f},
                    FillCase{M::Radial360, 0, 0.5f, 2, 0.5f}, FillCase{M::Radial360, 3, 0.75f, 3, 0.75f},
                    FillCase{M::Radial360, 0, 1, 1, 1}));

TEST(UiDraw, AHorizontalFillCutsPositionsAndTextureTogether) {
    Drawn ui;
    auto& bar = ui.Image("bar", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 20}});
    bar.sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>("xp", 64, 8));
    bar.type = Image::Type::Filled;
    bar.SetFillAmount(0.25f);
    ui.Collect();
    ASSERT_EQ(ui.list.Items().size(), 1u);
    EXPECT_EQ(ui.list.Items()[0].texture, bar.sprite->texture);
    // Corner 1 is the lower right: a quarter of 200 is 50, so the right edge moves to 100 + 50 =
    // 150.
    EXPECT_EQ(ui.Corner(0, 1), (Vector2{150, 100}));
    // The texture is cut at the same share. Left at 1, the whole picture would be squeezed into
    // the shorter bar.
    EXPECT_FLOAT_EQ(ui.list.Vertices()[ui.list.Items()[0].firstVertex + 1].uv.x, 0.25f);
}

TEST(UiDraw, ARadialFillSweepsClockwiseFromItsOrigin) {
    Drawn ui;
    auto& dial = ui.Image("dial", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    dial.type = Image::Type::Filled;
    dial.fillMethod = M::Radial360;
    // The origin is left at its default, which is the bottom edge.
    dial.SetFillAmount(0.25f);
    ui.Collect();
    ASSERT_EQ(ui.list.Items().size(), 1u);
    // From the bottom, clockwise on screen: the bottom left quarter.
    EXPECT_NEAR(ui.Corner(0, 0).x, 50, 1e-3f);
    // Corner 2 is the rectangle's own lower left corner. A sweep the other way would have put it
    // on the right, at x = 100.
    EXPECT_NEAR(ui.Corner(0, 2).x, 0, 1e-3f);
    EXPECT_NEAR(ui.Corner(0, 2).y, 0, 1e-3f);
    EXPECT_NEAR(ui.Corner(0, 3).y, 50, 1e-3f);
}

TEST(UiDraw, TheFillAmountIsKeptWithinZeroAndOne) {
    // Belongs to no scene object, so the setter is tested without a canvas or a frame.
    Image image;
    image.SetFillAmount(1.6f);
    EXPECT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(-2);
    EXPECT_EQ(image.FillAmount(), 0);
    // Comparisons with NaN are all false, so an ordinary clamp would let it through; it has to end
    // as zero.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.FillAmount(), 0);
}

TEST(UiDraw, TextIsRenderedOncePerChangeAndTintedWhenDrawn) {
    // The font is a file on the machine, so without it the test is skipped and does not fail.
    if (!std::filesystem::exists(engine::ui::Text::kFontPath)) GTEST_SKIP() << "the UI font is not installed";
    Drawn ui;
    auto& label =
        ui.Rect("label", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {300, 100}}).GetObject().AddComponent<engine::ui::Text>();
    label.text = "Hello salon";
    label.fontSize = 24;
    ui.Collect();
    ASSERT_EQ(ui.list.Items().size(), 1u);
    // Held here across the later collects, so that they can be checked for handing out this same
    // texture.
    engine::TextureRef glyphs = ui.list.Items()[0].texture;
    ASSERT_TRUE(glyphs);
    EXPECT_GT(glyphs->Width(), 50);
    EXPECT_GE(glyphs->Height(), 20);
    int inked = 0;
    // Each pixel more than half opaque adds one, which proves that glyphs were drawn without
    // depending on their exact shape.
    for (const auto& px : glyphs->Pixels()) inked += px.a > 128;
    EXPECT_GT(inked, 50);
    // Upper left: the glyphs hang from the top of the rectangle.
    EXPECT_EQ(ui.Corner(0, 3), (Vector2{10, 110}));

    unsigned version = glyphs->version;
    // The colour travels in the vertices, so the glyph pixels can stay untouched and the texture
    // need not be uploaded again.
    label.color = {1, 0, 0, 1};
    ui.Collect();
    EXPECT_EQ(glyphs->version, version) << "a colour change renders nothing";
    EXPECT_EQ(ui.list.Vertices()[ui.list.Items()[0].firstVertex].color, label.color);

    int oneLine = glyphs->Height();
    // The written line break alone makes two lines, and the first is long enough to be wrapped if
    // it passes 300 pixels.
    label.text = "Hello salon, hello customers\nand hello scissors";
    ui.Collect();
    EXPECT_EQ(ui.list.Items()[0].texture, glyphs) << "the same texture, with new pixels";
    // The texture object stays the same, so the version is the only sign for a renderer that its
    // pixels are new.
    EXPECT_NE(glyphs->version, version);
    EXPECT_GE(glyphs->Height(), 2 * oneLine);
    EXPECT_LE(glyphs->Width(), 300) << "wrapped at the rectangle's width";
}

TEST(UiDraw, AnEmptyTextDrawsNothing) {
    Drawn ui;
    // No text is ever set, so there are no glyphs to hand over and not even an empty quad is
    // listed.
    ui.Rect("label", {}).GetObject().AddComponent<engine::ui::Text>();
    EXPECT_TRUE(ui.Collect().Items().empty());
}

}  // namespace
