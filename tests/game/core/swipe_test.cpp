// Swiping pages of a panel, and the gallery carousel under its scroll bar.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/core/pageSwiper.h"
#include "game/core/swipeMenu.h"
#include "support/Near.h"
#include "support/TestScene.h"

using testsupport::ExpectNear;

namespace {

// Both positions are absolute screen pixels, so the length of the drag is the difference between
// them; no input system takes part.
engine::ui::PointerEvent DragTo(engine::Vector2 press, engine::Vector2 now) {
    engine::ui::PointerEvent e;
    e.pressPosition = press;
    e.position = now;
    e.dragging = true;
    return e;
}

// Drives the swiper by calling its drag handlers directly. The tests read two places that must
// agree once a swipe has ended: the rect's anchoredPosition and the swiper's panelLocation.
class PageSwipe : public testing::Test {
protected:
    PageSwipe() {
        engine::SceneObject& panel = t.scene.CreateObject("Pages");
        rect = &panel.AddComponent<engine::ui::RectTransform>();
        // Set before the swiper is added and stepped, since the swiper takes its panelLocation
        // from the rect. A start away from the origin also exposes a page move that forgets the
        // starting offset.
        rect->anchoredPosition = {30, 40};
        swiper = &panel.AddComponent<game::pageSwiper>();
        t.Step();
    }
    // A drag from the middle of the screen by `share` of its width to the left (negative: right).
    void Swipe(float share) {
        const float w = float(t.app.screenWidth);
        // The 10 pixels of vertical drift must not reach the panel. With share 0.2 the pointer
        // goes from x 640 to 384, which is 256 of 1280 pixels.
        auto e = DragTo({w / 2, 300}, {w / 2 - share * w, 310});
        // The same event goes to both handlers, as the panel first follows the pointer and the end
        // of the drag then decides where it rests.
        swiper->OnDrag(e);
        swiper->OnEndDrag(e);
    }

    testsupport::TestScene t;  // 1280 pixels wide
    // Borrowed from the scene inside t, so both pointers are good only as long as t lives.
    engine::ui::RectTransform* rect = nullptr;
    game::pageSwiper* swiper = nullptr;
};

TEST_F(PageSwipe, ThePanelFollowsTheDragSidewaysOnly) {
    ExpectNear(swiper->panelLocation, {30, 40, 0});
    auto e = DragTo({600, 300}, {500, 250});
    swiper->OnDrag(e);
    // 30 - 100 = -70, while y keeps its 40 although the pointer moved 50 pixels vertically.
    ExpectNear(rect->anchoredPosition, {-70, 40});
    // The logged vector is press minus current position, (600 - 500, 300 - 250), so a drag to the
    // left has a positive x.
    EXPECT_TRUE(t.log.Contains("(100.0, 50.0)")) << "the drag's vector is logged";
}

// share has the meaning and sign that Swipe gives it; restX is the anchored x once the drag has
// ended.
struct SwipeCase {
    const char* name;
    float share;
    float restX;
};

class PageSwipeEnd : public PageSwipe, public testing::WithParamInterface<SwipeCase> {};

TEST_P(PageSwipeEnd, MovesOnePageFromTheThresholdOn) {
    Swipe(GetParam().share);
    ExpectNear(rect->anchoredPosition, {GetParam().restX, 40});
    // The next drag is measured from panelLocation, so it has to land on the same x as the rect.
    EXPECT_FLOAT_EQ(swiper->panelLocation.x, GetParam().restX);
}

// The limit itself counts as a swipe: 0.19 of 1280 is 243.2 pixels and springs back, 0.2 is 256
// pixels and turns the page, in either direction.
INSTANTIATE_TEST_SUITE_P(pageSwiper, PageSwipeEnd,
                         testing::Values(SwipeCase{"NineteenPercentLeftSpringsBack", 0.19f, 30},
                                         SwipeCase{"TwentyPercentLeftMovesAPageLeft", 0.2f, 30 - 1280},
                                         SwipeCase{"NineteenPercentRightSpringsBack", -0.19f, 30},
                                         SwipeCase{"TwentyPercentRightMovesAPageRight", -0.2f, 30 + 1280},
                                         SwipeCase{"AFullScreenMovesOnlyOnePage", 1.0f, 30 - 1280},
                                         SwipeCase{"NoMovementStays", 0.0f, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSwipe, EachPageSwipedStartsFromTheNewPage) {
    Swipe(0.5f);
    Swipe(0.5f);
    // A tenth of the width is below the limit, so the panel returns to the second page, at 30 -
    // 2560 = -2530, and not to where it first stood.
    Swipe(0.1f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 30 - 2 * 1280);
    auto e = DragTo({600, 300}, {700, 300});
    // A new drag adds to the page's resting place: -2530 + 100 = -2430.
    swiper->OnDrag(e);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 30 - 2 * 1280 + 100);
}

TEST(pageSwiper, OnAScaledCanvasThePanelKeepsUnderTheFingerAndAPageIsAScreen) {
    testsupport::TestScene t;  // 1280 pixels wide
    engine::SceneObject& canvas = t.scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    // At scale 2 one canvas unit covers two screen pixels, so the pixel distances of a drag have
    // to be halved before they move the panel.
    canvas.AddComponent<engine::ui::Canvas>().scaleFactor = 2;
    engine::SceneObject& panel = t.scene.CreateObject("Pages", &canvas.transform);
    auto& rect = panel.AddComponent<engine::ui::RectTransform>();
    auto& swiper = panel.AddComponent<game::pageSwiper>();
    t.Step();
    auto e = DragTo({900, 300}, {500, 300});
    swiper.OnDrag(e);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, -200) << "400 pixels are 200 canvas units";
    // 400 of 1280 pixels is a share of 0.3125, past the limit, so the page turns.
    swiper.OnEndDrag(e);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, -640) << "one screen: 1280 pixels, 640 canvas units";
}

// A carousel entry that remembers whether its buttons are shown.
struct Entry : engine::Component, game::CarouselEntry {
    int shown = -1;  // never told
    // Holds the last call only. A 0 therefore proves that the menu told this entry to hide its
    // buttons, which the starting -1 keeps apart from no call at all.
    void ShowButtons(bool s) override { shown = s ? 1 : 0; }
};

class Carousel : public testing::Test {
protected:
    // Call once per test, before the first Step. The entries become children of the content object
    // in index order, and that order decides which scroll value belongs to which entry.
    void Build(int entries) {
        engine::SceneObject& barObject = t.scene.CreateObject("ScrollBar");
        bar = &barObject.AddComponent<engine::ui::Scrollbar>();
        engine::SceneObject& content = t.scene.CreateObject("Content");
        menu = &content.AddComponent<game::swipeMenu>();
        menu->scrollbar = barObject;
        for (int i = 0; i < entries; ++i)
            this->entries.push_back(
                &t.scene.CreateObject("Photo" + std::to_string(i), &content.transform).AddComponent<Entry>());
    }
    engine::Vector3 ScaleOf(int i) const { return entries[i]->GetTransform().LocalScale(); }

    testsupport::TestScene t;
    engine::ui::Scrollbar* bar = nullptr;
    game::swipeMenu* menu = nullptr;
    std::vector<Entry*> entries;
};

// value is what the scroll bar is set to; centred is the index of the entry expected to be
// enlarged with its buttons shown.
struct CarouselCase {
    float value;
    int centred;  // -1: none
};

class CarouselMarks : public Carousel, public testing::WithParamInterface<CarouselCase> {};

// Three entries sit at 0, 0.5 and 1, and each holds the values less than 0.25 away, half the gap
// between neighbours. So 0.24 belongs to entry 0 and 0.26 to entry 1.
TEST_P(CarouselMarks, TheEntryWhoseStepHoldsTheValue) {
    Build(3);
    bar->SetValue(GetParam().value);
    t.Step();
    EXPECT_FLOAT_EQ(menu->scroll_pos, GetParam().value);
    ASSERT_EQ(menu->pos.size(), 3u);
    EXPECT_FLOAT_EQ(menu->pos[1], 0.5f);
    EXPECT_FLOAT_EQ(menu->pos[2], 1.0f);
    for (int i = 0; i < 3; ++i) {
        const bool centred = i == GetParam().centred;
        EXPECT_EQ(entries[i]->shown, centred ? 1 : 0) << "entry " << i;
        // One frame takes the centred entry a tenth of the way from 1 to 1.2, which is 1.02. The
        // others are already at their target of 1. The scale is written with z = 0.
        ExpectNear(ScaleOf(i), centred ? engine::Vector3{1.02f, 1.02f, 0} : engine::Vector3{1, 1, 0});
    }
}

INSTANTIATE_TEST_SUITE_P(swipeMenu, CarouselMarks,
                         testing::Values(CarouselCase{0, 0}, CarouselCase{0.24f, 0}, CarouselCase{0.26f, 1},
                                         CarouselCase{0.5f, 1}, CarouselCase{1, 2},
                                         // Halfway between two entries belongs to neither.
                                         CarouselCase{0.25f, -1}, CarouselCase{0.75f, -1}));

TEST_F(Carousel, EntriesEaseTowardsTheirSizes) {
    Build(2);
    // Starting both entries below their targets makes the two easing rates visible, as an entry
    // already at 1 would not move.
    entries[0]->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    entries[1]->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    bar->SetValue(1);
    t.Step();
    {
        SCOPED_TRACE("half the way to 1");
        // 0.5 + 0.5 * (1 - 0.5) = 0.75.
        ExpectNear(ScaleOf(0), {0.75f, 0.75f, 0});
    }
    {
        SCOPED_TRACE("a tenth of the way to 1.2");
        // 0.5 + 0.1 * (1.2 - 0.5) = 0.57.
        ExpectNear(ScaleOf(1), {0.57f, 0.57f, 0});
    }
}

// A lone entry has no neighbour to measure a gap to, and a gap of 1 / (entries - 1) would divide
// by zero. The scale must stay finite at both ends and in the middle of the bar.
TEST_F(Carousel, WithOneEntryMarksNothing) {
    Build(1);
    for (float value : {0.0f, 0.5f, 1.0f}) {
        bar->SetValue(value);
        t.Step();
        EXPECT_EQ(entries[0]->shown, 0);
        const engine::Vector3 s = ScaleOf(0);
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
        ExpectNear(s, {1, 1, 0});
    }
    ASSERT_EQ(menu->pos.size(), 1u);
    EXPECT_FLOAT_EQ(menu->pos[0], 0);
}

TEST_F(Carousel, AnEntryAddedLaterGetsAStep) {
    Build(2);
    // The menu first runs with two entries, at 0 and 1, so the later frame has to work out the
    // positions again.
    t.Step();
    t.scene.CreateObject("Photo2", &menu->GetTransform()).AddComponent<Entry>();
    // With two entries 0.5 would be halfway and belong to neither; with three it is the position
    // of entry 1.
    bar->SetValue(0.5f);
    t.Step();
    ASSERT_EQ(menu->pos.size(), 3u);
    EXPECT_EQ(entries[1]->shown, 1);
}

TEST_F(Carousel, WithoutAScrollBarSaysSoOnceAndStaysPut) {
    Build(2);
    // Cleared before the first frame, so the menu never reads a value from the bar.
    menu->scrollbar.Reset();
    // Several frames are needed to show that the message is not repeated on each one.
    t.Step(3);
    EXPECT_EQ(t.log.Count("swipeMenu: 'Content' has no scroll bar"), 1);
    EXPECT_EQ(entries[1]->shown, 1) << "scroll_pos keeps its start, 1";
}

}  // namespace
