// The pointer test: which control is under the pointer, topmost first, and
// whether the pointer counts as over the UI.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/ScrollRect.h"

using engine::SceneObject;
using engine::TouchPhase;
using engine::Vector2;
using uitest::Placement;

namespace {

// Two overlapping panels at the bottom left: "back" then "front" (a later sibling).
struct Overlap : uitest::UiScene {
    // Members are initialised in declaration order, which makes "back" the earlier sibling;
    // swapping the two lines would swap which panel is on top. They cover 0..200 and 100..300 on
    // both axes and overlap in 100..200.
    engine::ui::Image& back = Image("back", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    engine::ui::Image& front = Image("front", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});

    // Keeps the order RaycastAll returns, topmost first, so the tests compare stacking as well as
    // membership.
    std::vector<std::string> NamesAt(Vector2 p) {
        std::vector<std::string> names;
        for (SceneObject* o : Events().RaycastAll(p)) names.push_back(o->name);
        return names;
    }
};

TEST(UiPointer, LaterSiblingsAreHitFirst) {
    Overlap ui;
    EXPECT_EQ(ui.NamesAt({150, 150}), (std::vector<std::string>{"front", "back"}));
    EXPECT_EQ(ui.NamesAt({50, 50}), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(ui.NamesAt({350, 350}).empty());
}

TEST(UiPointer, ChildrenAreAboveTheirParent) {
    Overlap ui;
    // The badge covers 10..30, inside "back" and clear of "front", so only the parent and child
    // order decides the result.
    ui.Image("badge", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}}, &ui.back.GetObject());
    EXPECT_EQ(ui.NamesAt({15, 15}), (std::vector<std::string>{"badge", "back"}));
    // Sibling order can change after creation: moved last, "back" now covers "front" in the
    // overlap.
    ui.back.GetTransform().SetAsLastSibling();
    EXPECT_EQ(ui.NamesAt({150, 150}), (std::vector<std::string>{"back", "front"}));
}

// Each way of letting the pointer through is undone before the next is tried, so every check has a
// single cause. The point 150, 150 lies in both panels, which makes "back" show up as soon as
// "front" steps aside.
TEST(UiPointer, NonTargetsHiddenAndDisabledGraphicsLetThePointerThrough) {
    Overlap ui;
    ui.front.raycastTarget = false;
    EXPECT_EQ(ui.NamesAt({150, 150}), (std::vector<std::string>{"back"}));
    ui.front.raycastTarget = true;

    ui.front.GetObject().SetActive(false);
    EXPECT_EQ(ui.NamesAt({150, 150}), (std::vector<std::string>{"back"}));
    ui.front.GetObject().SetActive(true);

    ui.front.SetEnabled(false);
    EXPECT_EQ(ui.NamesAt({150, 150}), (std::vector<std::string>{"back"}));
    ui.front.SetEnabled(true);

    // An invisible target still blocks: authored hit areas are often clear images.
    ui.front.color = engine::Color::Clear();
    EXPECT_EQ(ui.NamesAt({150, 150}).front(), "front");

    // Disabling the root canvas takes out all the graphics below it, though each one is still
    // enabled itself.
    ui.canvas->SetEnabled(false);
    EXPECT_TRUE(ui.NamesAt({150, 150}).empty());
}

TEST(UiPointer, ANestedCanvasHidesItsSubtreeWhileDisabledAndCanSortOnTop) {
    Overlap ui;
    auto& group = ui.Rect("popup", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // As first sibling the popup and its whole subtree are drawn before both panels, so the
    // dialog, covering 120..170, starts out hidden under "front".
    group.GetTransform().SetAsFirstSibling();
    auto& nested = group.GetObject().AddComponent<engine::ui::Canvas>();
    ui.Image("dialog", {{0, 0}, {0, 0}, {0, 0}, {120, 120}, {50, 50}}, &group.GetObject());
    EXPECT_EQ(ui.NamesAt({130, 130}).front(), "front") << "drawn first, under its later siblings";
    // The override takes the nested canvas out of sibling order and lets its own sorting order
    // lift the dialog over the root canvas's panels.
    nested.overrideSorting = true;
    nested.sortingOrder = 5;
    EXPECT_EQ(ui.NamesAt({130, 130}).front(), "dialog");
    nested.SetEnabled(false);
    EXPECT_EQ(ui.NamesAt({130, 130}).front(), "front");
}

TEST(UiPointer, HigherCanvasesAreHitFirstWhateverTheirCreationOrder) {
    Overlap ui;
    // The overlay is created later but has order 3 against 10, so its full-screen cover comes last
    // in the hits. Within one canvas, sibling order still applies.
    ui.canvas->sortingOrder = 10;
    auto& other = ui.t.scene.CreateObject("Overlay");
    other.AddComponent<engine::ui::RectTransform>();
    other.AddComponent<engine::ui::Canvas>().sortingOrder = 3;
    ui.Image("cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &other);
    EXPECT_EQ(ui.NamesAt({150, 150}), (std::vector<std::string>{"front", "back", "cover"}));
}

TEST(UiPointer, WhatAScrollViewClipsIsNotHit) {
    uitest::UiScene ui;
    auto& view = ui.Image("view", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    auto& scroll = view.GetObject().AddComponent<engine::ui::ScrollRect>();
    auto& content = ui.Rect("content", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 100}}, &view.GetObject());
    scroll.content = &content;
    // The image spans 150..250 while the view ends at 100. The point at 160 is therefore on the
    // image but clipped, and outside the view as well, so nothing is hit.
    ui.Image("far", {{0, 0}, {0, 0}, {0, 0}, {150, 0}, {100, 100}}, &content.GetObject());
    EXPECT_EQ(ui.Events().RaycastAll({160, 50}).size(), 0u);
    // Moved left by 100, the image spans 50..150 and its part up to 100 is visible. The two hits
    // are the image and the view; the content is a bare rectangle with no graphic to hit.
    content.anchoredPosition.x = -100;
    ASSERT_EQ(ui.Events().RaycastAll({60, 50}).size(), 2u);
    EXPECT_EQ(ui.Events().RaycastAll({60, 50}).front()->name, "far");
}

TEST(UiPointer, TheMouseIsOverTheUiOnlyAboveATarget) {
    Overlap ui;
    ui.MouseTo({150, 150});
    EXPECT_TRUE(ui.Events().IsPointerOverSceneObject());
    ui.MouseTo({500, 500});
    EXPECT_FALSE(ui.Events().IsPointerOverSceneObject());
    ui.MouseTo({50, 50});
    // Only "back" lies under the mouse at 50, 50, so the answer changes without the mouse moving
    // once a frame has run.
    ui.back.raycastTarget = false;
    ui.t.Step();
    EXPECT_FALSE(ui.Events().IsPointerOverSceneObject()) << "a non-target image does not count";
}

TEST(UiPointer, EachFingerIsTestedOnItsOwn) {
    Overlap ui;
    // Both touches begin in the same frame, one over the overlap and one over empty screen, so a
    // state shared between fingers would show up as a wrong answer for one of them.
    ui.t.app.input.QueueTouch(3, TouchPhase::Began, {150, 150});
    ui.t.app.input.QueueTouch(7, TouchPhase::Began, {600, 500});
    ui.t.Step();
    auto& events = ui.Events();
    EXPECT_TRUE(events.IsPointerOverSceneObject(3));
    EXPECT_FALSE(events.IsPointerOverSceneObject(7));
    EXPECT_FALSE(events.IsPointerOverSceneObject()) << "the mouse is not a finger";
    ui.Finger(3, TouchPhase::Ended, {150, 150});
    EXPECT_FALSE(events.IsPointerOverSceneObject(3)) << "a lifted finger is over nothing";
}

}  // namespace
