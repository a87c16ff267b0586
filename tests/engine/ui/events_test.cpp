// Pointer events in the order a player produces them: taps, presses released
// elsewhere, drags, and what a button does with them.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerListeners.h"
#include "engine/ui/ScrollRect.h"

using engine::TouchPhase;
using engine::Vector2;
using uitest::Placement;

namespace {

// Writes every event it hears into a shared journal as "what:object".
struct Recorder : engine::Component,
                  engine::ui::PointerEnterListener,
                  engine::ui::PointerExitListener,
                  engine::ui::PointerDownListener,
                  engine::ui::PointerUpListener,
                  engine::ui::PointerClickListener {
    // Note uses this without a check, so it must be set before the first event arrives; Listen
    // does that.
    std::vector<std::string>* journal = nullptr;
    // Writes the object the recorder sits on, not the one under the pointer, which is how the
    // tests see where an event bubbled to.
    void Note(const char* what) { journal->push_back(std::string(what) + ":" + GetObject().name); }
    void OnPointerEnter(engine::ui::PointerEvent&) override { Note("enter"); }
    void OnPointerExit(engine::ui::PointerEvent&) override { Note("exit"); }
    void OnPointerDown(engine::ui::PointerEvent&) override { Note("down"); }
    void OnPointerUp(engine::ui::PointerEvent&) override { Note("up"); }
    void OnPointerClick(engine::ui::PointerEvent&) override { Note("click"); }
};

// Kept apart from Recorder, because having drag listeners changes which object a drag goes to.
struct DragRecorder : Recorder, engine::ui::DragBeginListener, engine::ui::DragListener, engine::ui::DragEndListener {
    void OnBeginDrag(engine::ui::PointerEvent&) override { Note("begin"); }
    void OnDrag(engine::ui::PointerEvent&) override { Note("drag"); }
    void OnEndDrag(engine::ui::PointerEvent&) override { Note("end"); }
};

// The panel covers 0 to 400 both ways and the button 100 to 200 by 100 to 150. So (120, 120) hits
// the button, (300, 300) only the panel and (600, 500) neither. Each member uses ones declared
// above it, so their order matters. Only the button listens from the start.
struct Panel : uitest::UiScene {
    std::vector<std::string> journal;
    engine::ui::Image& panel = Image("panel", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}});
    engine::ui::Image& button = Image("button", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50}}, &panel.GetObject());
    Recorder& buttonEars = Listen<Recorder>(button.GetObject());

    template <class R>
    R& Listen(engine::SceneObject& o) {
        auto& r = o.AddComponent<R>();
        r.journal = &journal;
        return r;
    }
};

using Journal = std::vector<std::string>;

// A finger cannot hover, so touching brings the enter and lifting brings the exit: five events
// from two frames.
TEST(UiEvents, AFingerTapEntersPressesReleasesClicksAndLeaves) {
    Panel ui;
    ui.Finger(0, TouchPhase::Began, {120, 120});
    ui.Finger(0, TouchPhase::Ended, {120, 120});
    EXPECT_EQ(ui.journal, (Journal{"enter:button", "down:button", "up:button", "click:button", "exit:button"}));
}

TEST(UiEvents, EnterAndExitReachTheParentsTheMouseCrosses) {
    Panel ui;
    ui.Listen<Recorder>(ui.panel.GetObject());
    ui.MouseTo({20, 20});
    // The button is a child of the panel, so the pointer still counts as inside the panel and no
    // exit is written for it.
    ui.MouseTo({120, 120});
    // Back on the panel alone: the button is left, and the panel is not entered a second time.
    ui.MouseTo({300, 300});
    ui.MouseTo({600, 500});
    EXPECT_EQ(ui.journal, (Journal{"enter:panel", "enter:button", "exit:button", "exit:panel"}));
}

TEST(UiEvents, AMouseClickIsPressAndReleaseOverTheSameControl) {
    Panel ui;
    ui.MouseTo({120, 120});
    ui.MouseDown();
    ui.MouseUp();
    // A mouse stays over the button after the release, so unlike a finger it has to move away
    // before the exit comes.
    ui.MouseTo({600, 500});
    EXPECT_EQ(ui.journal, (Journal{"enter:button", "down:button", "up:button", "click:button", "exit:button"}));
}

TEST(UiEvents, AReleaseOutsideThePressedControlGivesNoClick) {
    Panel ui;
    ui.MouseTo({120, 120});
    ui.MouseDown();
    ui.MouseTo({300, 300});
    // The up goes to the control that was pressed, wherever the pointer is by now, so a control
    // can rely on getting one for each down.
    ui.MouseUp();
    EXPECT_EQ(ui.journal, (Journal{"enter:button", "down:button", "exit:button", "up:button"}));
}

TEST(UiEvents, DownAndClickBubbleToTheFirstParentThatListens) {
    Panel ui;
    ui.buttonEars.SetEnabled(false);  // a disabled listener hears nothing
    ui.Listen<Recorder>(ui.panel.GetObject());
    // Covers 110 to 130 both ways on screen, so the touch at (115, 115) hits the icon, which has
    // no listener. The event climbs past it and the silenced button to the panel.
    ui.Image("icon", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}}, &ui.button.GetObject());
    ui.Finger(0, TouchPhase::Began, {115, 115});
    ui.Finger(0, TouchPhase::Ended, {115, 115});
    EXPECT_EQ(ui.journal, (Journal{"enter:panel", "down:panel", "up:panel", "click:panel", "exit:panel"}));
}

TEST(UiEvents, ADragBeginsPastTheThresholdAndEndsAtTheRelease) {
    Panel ui;
    // Starts at x = 500, clear of the panel, so nothing else takes part.
    auto& pad = ui.Image("pad", {{0, 0}, {0, 0}, {0, 0}, {500, 0}, {200, 200}});
    ui.Listen<DragRecorder>(pad.GetObject());
    ui.MouseTo({550, 50});
    ui.MouseDown();
    ui.MouseTo({555, 50});  // 5 pixels: still a press
    // Now 30 pixels from the press: the begin and the first drag both come in this frame.
    ui.MouseTo({580, 50});
    ui.MouseTo({580, 50});  // no movement, no drag event
    // The second drag event; the pointer is still over the pad, which ends at x = 700.
    ui.MouseTo({600, 60});
    ui.MouseUp();
    // The click is still given, since the pad is both the pressed and the dragged object and the
    // release is over it. The end of the drag comes last.
    EXPECT_EQ(ui.journal, (Journal{"enter:pad", "down:pad", "begin:pad", "drag:pad", "drag:pad", "up:pad", "click:pad",
                                   "end:pad"}));
}

TEST(UiEvents, DraggingAScrollViewTakesThePressFromTheButtonInIt) {
    Panel ui;
    auto& scroll = ui.panel.GetObject().AddComponent<engine::ui::ScrollRect>();
    // The button itself is the content, so it slides along with the finger.
    scroll.content = ui.button.GetObject().GetComponent<engine::ui::RectTransform>();
    auto& press = ui.button.GetObject().AddComponent<engine::ui::Button>();
    int clicks = 0;
    press.onClick.push_back([&] { ++clicks; });
    ui.Finger(0, TouchPhase::Began, {120, 120});
    // Moves 40 pixels, enough to begin a drag. The button has no drag listener, so the drag goes
    // to the scroll view around it.
    ui.Finger(0, TouchPhase::Moved, {160, 120});
    // The finger is still within the button, whether that has moved or not, so a release outside
    // cannot be the reason for the missing click.
    ui.Finger(0, TouchPhase::Ended, {160, 120});
    EXPECT_EQ(ui.journal, (Journal{"enter:button", "down:button", "up:button", "exit:button"}));
    EXPECT_EQ(clicks, 0);
}

// A sideways drag on an item hands itself to the scroll view around it.
struct Handover : engine::Component,
                  engine::ui::DragBeginListener,
                  engine::ui::DragListener,
                  engine::ui::DragEndListener {
    // Used without a check when the drag begins, so it has to be set before that.
    engine::SceneObject* scroll = nullptr;
    int drags = 0;
    void OnBeginDrag(engine::ui::PointerEvent& e) override {
        // Called from within the begin event, so the new target gets this drag's later events and
        // the item sees none of them.
        engine::ui::EventSystem::Of(GetScene()).PassDrag(e, *scroll);
    }
    void OnDrag(engine::ui::PointerEvent&) override { ++drags; }
    void OnEndDrag(engine::ui::PointerEvent&) override { ++drags; }
};

TEST(UiEvents, ADragHandedToTheScrollViewMovesItsContent) {
    Panel ui;
    // Wider than the panel, 1200 against 400, so there is room to scroll to the left.
    auto& content = ui.Rect("content", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1200, 400}}, &ui.panel.GetObject());
    auto& scroll = ui.panel.GetObject().AddComponent<engine::ui::ScrollRect>();
    scroll.content = &content;
    // Leaves x as the only direction that can move.
    scroll.vertical = false;
    auto& item = ui.Image("item", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}}, &content.GetObject());
    auto& handover = item.GetObject().AddComponent<Handover>();
    handover.scroll = &ui.panel.GetObject();
    ui.Finger(0, TouchPhase::Began, {150, 150});
    // Moves 20 pixels, which begins the drag and hands it over at x = 130.
    ui.Finger(0, TouchPhase::Moved, {130, 150});
    ui.Finger(0, TouchPhase::Moved, {90, 150});
    // Counted from where the drag began: 90 - 130 = -40. Counting from the press at 150 would give
    // -60.
    EXPECT_EQ(content.anchoredPosition.x, -40) << "moved with the finger since the drag began";
    ui.Finger(0, TouchPhase::Ended, {90, 150});
    // The end of a drag is counted too, so zero shows that the release also went to the scroll
    // view.
    EXPECT_EQ(handover.drags, 0);
    EXPECT_FALSE(scroll.IsDragging());
}

TEST(UiEvents, AButtonClicksOnlyWhileInteractableAndIsSelectedByItsPress) {
    Panel ui;
    auto& button = ui.button.GetObject().AddComponent<engine::ui::Button>();
    std::vector<engine::ui::Button*> seen;
    button.onClick.push_back([&] { seen.push_back(&button); });
    // Uses finger 1, so a tap is shown to work for an id other than zero.
    auto tap = [&](Vector2 at) {
        ui.Finger(1, TouchPhase::Began, at);
        ui.Finger(1, TouchPhase::Ended, at);
    };
    tap({120, 120});
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(ui.Events().CurrentSelectedSceneObject(), &ui.button.GetObject());

    tap({300, 300});
    EXPECT_EQ(ui.Events().CurrentSelectedSceneObject(), nullptr) << "a press elsewhere clears the selection";

    button.interactable = false;
    // The touch hits the button, but it neither clicks nor becomes selected, so the count stays at
    // one.
    tap({120, 120});
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(ui.Events().CurrentSelectedSceneObject(), nullptr);
    // The tint is a value of its own on the image, apart from the colour a designer sets.
    EXPECT_EQ(ui.button.stateTint, button.disabledColor);
}

TEST(UiEvents, AButtonTintsItsImageWhilePressed) {
    Panel ui;
    auto& button = ui.button.GetObject().AddComponent<engine::ui::Button>();
    // The finger is still down when the tint is read, so the pressed colour must be in place
    // within the frame of the touch.
    ui.Finger(0, TouchPhase::Began, {120, 120});
    EXPECT_EQ(ui.button.stateTint, button.pressedColor);
    ui.Finger(0, TouchPhase::Ended, {120, 120});
    EXPECT_EQ(ui.button.stateTint, button.normalColor);
}

TEST(UiEvents, AHandlerMayDestroyTheControlItClicked) {
    Panel ui;
    auto& button = ui.button.GetObject().AddComponent<engine::ui::Button>();
    // Runs in the middle of event delivery: the exit is still owed to the button after this
    // returns.
    button.onClick.push_back([&] { ui.t.scene.Destroy(ui.button.GetObject()); });
    ui.Finger(0, TouchPhase::Began, {120, 120});
    ui.Finger(0, TouchPhase::Ended, {120, 120});
    // Touches the spot where the button was. Had it survived, another enter and down would be in
    // the journal.
    ui.Finger(0, TouchPhase::Began, {120, 120});
    // The object goes at the end of the click's frame, after the finger has left it.
    EXPECT_EQ(ui.journal, (Journal{"enter:button", "down:button", "up:button", "click:button", "exit:button"}));
    EXPECT_TRUE(ui.Events().IsPointerOverSceneObject(0)) << "the panel is under the finger now";
}

}  // namespace
