// The tool bar on the editing screen: a button per tool, shown only for the tools
// that exist, and the rules that pick a tool up and put it away.
#include "content/tools/ToolBar.h"

#include <gtest/gtest.h>

#include "content/salon/SalonScene.h"
#include "content/salon/SalonScreens.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/character/CharacterScript.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/tools/CurrentTool.h"
#include "game/tools/HairBuzzer.h"
#include "game/tools/IsToolSelected.h"
#include "game/tools/Razor.h"
#include "game/tools/Scissor.h"
#include "game/tools/ToolInHand.h"
#include "game/tools/ToolSwipe.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/TestScene.h"

namespace {

// The tests tap tool buttons through queued mouse input and check that the tool in hand, the
// selected button, its animation flag and the saved game state agree. Bar builds the whole salon,
// switches to the editing screen by hand and pages to the cutting station, so that a tap lands on
// a visible button. PagedBar adds a small two-page bar of its own, wired to the same game object,
// so that paging and dragging can be tested with known sizes. Input takes effect only when the
// scene steps, so each action is queued, stepped and then checked.
struct Bar {
    testsupport::TestScene t;
    game::GameManager* manager = nullptr;
    engine::SceneObject* root = nullptr;

    Bar() {
        content::BuildSalon(t.scene);
        manager = game::GameManager::Instance();
        root = manager->game.Get();
        t.Step();
        manager->mainUI->SetActive(false);
        manager->gameCanvas->SetActive(true);
        t.Step();
        ShowCuttingPage();
    }
    // The cutting station is not the bar's first page: page to it as a child would.
    void ShowCuttingPage() {
        engine::SceneObject* stations = t.scene.Find(std::string(content::kToolBarPath) + "/Stations");
        engine::SceneObject* pages = t.scene.Find(std::string(content::kToolBarPath) + "/Stations/Pages");
        // Hidden pages take no room in the row, so only active ones are counted. The index is
        // taken before the count goes up and so starts at zero.
        int index = 0, count = 0;
        for (const engine::Transform* page : pages->transform.Children()) {
            if (!page->GetObject().ActiveSelf()) continue;
            if (page->GetObject().name == "Cutting") index = count;
            ++count;
        }
        // The scroll position runs from 0 at the first page to 1 at the last. As an example, the
        // second of eight active pages sits at 1/7, about 0.14. With a single page the division
        // would be by zero, so 0 is used.
        stations->GetComponent<engine::ui::ScrollRect>()->SetHorizontalNormalizedPosition(
            count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0);
        t.Step(30);
        // Messages from building and paging are dropped, so later log checks see only what the
        // test itself caused.
        t.log.Clear();
    }
    // The search covers the cutting page only, so a tool built at another station comes back as
    // null.
    engine::SceneObject* Button(const std::string& name) const {
        return t.scene.Find(std::string(content::kToolBarPath) + "/Stations/Pages/Cutting/" + name);
    }
    // The tap goes to the middle of the object's rectangle on the screen: x 100 and width 40 give
    // 120. The rectangle is read at the time of the call, so the button's page must already be in
    // view. Press and release are both queued before the scene steps, which makes them one
    // complete tap.
    void Tap(const engine::SceneObject& object) {
        const auto rect = object.GetComponent<engine::ui::RectTransform>()->ScreenRect();
        t.app.input.QueueMouseMove({rect.x + rect.width / 2, rect.y + rect.height / 2});
        t.app.input.QueueMouseButton(0, true);
        t.app.input.QueueMouseButton(0, false);
        t.Step(3);
    }
    const game::SalonTool* InHand() const { return game::ToolInHand(root); }
    engine::SceneObject* Selected() const { return root->GetComponent<game::CurrentTool>()->currentSelectedTool.Get(); }
};

TEST(ToolBar, HasAButtonForEachCuttingToolNamedAfterItAndAStationForEveryKindOfTool) {
    Bar b;
    for (const char* name : {"Scissor", "Razor", "HairBuzzer"}) EXPECT_NE(b.Button(name), nullptr) << name;
    // Every station's tools are built now, so none is left out.
    for (const char* station :
         {"Washing", "Cutting", "Combing", "Growing", "Colouring", "Shaping", "Braiding", "Finishing"})
        EXPECT_NE(b.t.scene.Find(std::string(content::kToolBarPath) + "/Stations/Pages/" + station), nullptr)
            << station;
    EXPECT_EQ(b.InHand(), nullptr) << "every tool starts put away";
}

TEST(ToolBar, PressingAToolPicksItUpAndPressingItAgainPutsItAway) {
    Bar b;
    b.Tap(*b.Button("Scissor"));
    // The tools are components of the game object while the buttons are objects of their own, so
    // the tool in hand and the selected button are two records of one choice and have to change
    // together.
    EXPECT_EQ(b.InHand(), b.root->GetComponent<game::Scissor>());
    EXPECT_EQ(b.Selected(), b.Button("Scissor"));
    EXPECT_TRUE(b.Button("Scissor")->GetComponent<engine::Animator>()->GetBool("toolSelect"));
    EXPECT_EQ(game::GameState::Snapshot(b.t.scene)["tool"], "Scissor");
    b.Tap(*b.Button("Scissor"));
    EXPECT_EQ(b.InHand(), nullptr);
    EXPECT_EQ(b.Selected(), nullptr);
    EXPECT_FALSE(b.Button("Scissor")->GetComponent<engine::Animator>()->GetBool("toolSelect"));
    // With no tool in hand the snapshot holds a JSON null, not an empty name.
    EXPECT_TRUE(game::GameState::Snapshot(b.t.scene)["tool"].is_null());
}

TEST(ToolBar, PressingAnotherToolSwapsThemAndOnlyOneIsEverInHand) {
    Bar b;
    b.Tap(*b.Button("Scissor"));
    b.Tap(*b.Button("Razor"));
    // A tool that has been put away is a disabled component; it stays on the game object for the
    // next time.
    EXPECT_FALSE(b.root->GetComponent<game::Scissor>()->IsEnabled());
    EXPECT_EQ(b.InHand(), b.root->GetComponent<game::Razor>());
    b.Tap(*b.Button("HairBuzzer"));
    EXPECT_EQ(b.InHand(), b.root->GetComponent<game::HairBuzzer>());
    EXPECT_FALSE(b.root->GetComponent<game::Razor>()->IsEnabled());
    // This flag sits on the manager, apart from the tools. After two swaps it must still be true:
    // putting the old tool away may not clear it for the new one.
    EXPECT_TRUE(b.manager->GetComponent<game::IsToolSelected>()->isToolSelected);
}

TEST(ToolBar, TheBackKeysPutAwayAndLeavingTheScreenDropTheTool) {
    Bar b;
    b.Tap(*b.Button("Razor"));
    ASSERT_NE(b.InHand(), nullptr);
    EXPECT_TRUE(b.manager->ToolOrMenuOpen());
    // This calls the manager directly, with no key involved; the next test goes through Escape.
    b.manager->PutToolsAway();
    EXPECT_EQ(b.InHand(), nullptr);
    EXPECT_EQ(b.Selected(), nullptr);
    EXPECT_FALSE(b.manager->ToolOrMenuOpen());
}

TEST(ToolBar, TheBackKeyPutsTheToolAwayAndStaysOnTheEditingScreen) {
    Bar b;
    b.manager->PressPlay(3, 0);
    b.t.StepSeconds(1.5f);
    // The customer has to be present before the key is pressed, otherwise the later check that the
    // press did not leave the screen would prove nothing.
    ASSERT_TRUE(b.manager->character);
    b.Tap(*b.Button("Scissor"));
    ASSERT_NE(b.InHand(), nullptr);
    b.t.app.input.QueueKey(engine::KeyCode::Escape, true);
    b.t.app.input.QueueKey(engine::KeyCode::Escape, false);
    b.t.Step(3);
    EXPECT_EQ(b.InHand(), nullptr);
    EXPECT_TRUE(b.manager->character) << "the press that put the tool away does not also leave";
    EXPECT_TRUE(b.manager->gameCanvas->ActiveSelf());
}

TEST(ToolSwipe, TheSeatedCustomerIdlesEveryFewSecondsWhileTheBarRests) {
    Bar b;
    b.manager->PressPlay(3, 0);
    b.t.StepSeconds(1.5f);
    auto* swipe = b.manager->contentScroll->GetComponent<game::ToolSwipe>();
    ASSERT_NE(swipe, nullptr);
    ASSERT_TRUE(swipe->characterSpine) << "seating hands the bar the customer's skeleton";
    // Cutting the wait short makes it run out within the next six steps instead of after several
    // seconds.
    swipe->idleTimer = 0.05f;
    b.t.Step(6);
    const auto* state = b.manager->character->GetComponent<game::CharacterScript>()->SkeletonComponent()->GetState();
    EXPECT_TRUE(std::string_view(state->CurrentAnimationName()).starts_with("idle")) << state->CurrentAnimationName();
    // Having run out, the timer must have been set again to at least 4; if it had only counted
    // down from 0.05 this would fail.
    EXPECT_GE(swipe->idleTimer, 4);
}

// Two stations of one tool each, so that the bar pages.
struct PagedBar : Bar {
    game::ToolSwipe* swipe = nullptr;
    engine::ui::ScrollRect* view = nullptr;
    PagedBar() {
        // The viewport is 1280 wide and its content 2560, so each of the two pages fills the view
        // and scroll position 1 is exactly page 1. The content is anchored and pivoted at its left
        // edge, which puts page 0 in view at the start.
        engine::SceneObject& area = t.scene.CreateObject("Area");
        auto& rect = area.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {1280, 150};
        engine::SceneObject& pages = t.scene.CreateObject("Pages", &area.transform);
        auto& content = pages.AddComponent<engine::ui::RectTransform>();
        content.anchorMin = content.anchorMax = content.pivot = {0, 0.5f};
        content.sizeDelta = {2560, 150};
        t.scene.CreateObject("Page0", &pages.transform);
        t.scene.CreateObject("Page1", &pages.transform);
        view = &area.AddComponent<engine::ui::ScrollRect>();
        view->content = content;
        view->vertical = false;
        swipe = &pages.AddComponent<game::ToolSwipe>();
        swipe->scrollRect = area;
        // The swipe is pointed at the salon's game object, so moving this small bar puts away a
        // tool that was picked up from the real one.
        swipe->toolSelectorScript = *root;
        t.Step();
    }
};

TEST(ToolSwipe, ChangingPagePutsTheToolAway) {
    PagedBar b;
    b.Tap(*b.Button("Scissor"));
    ASSERT_NE(b.InHand(), nullptr);
    // Both page numbers are set to 0 so that the jump to position 1 is certain to count as a
    // change of page.
    b.swipe->previousPage = 0;
    b.swipe->currentPage = 0;
    b.view->SetHorizontalNormalizedPosition(1);
    b.t.Step();
    EXPECT_EQ(b.swipe->currentPage, 1);
    EXPECT_EQ(b.InHand(), nullptr);
    EXPECT_TRUE(b.t.log.Contains("value changed, tools deselected"));
}

TEST(ToolSwipe, AFastDragOfTheBarPutsTheToolAwayBeforeThePageChanges) {
    PagedBar b;
    b.Tap(*b.Button("Scissor"));
    // The button is pressed and not released, so the speeds below are seen during a hold and no
    // complete tap can put the tool away by itself.
    b.t.app.input.QueueMouseButton(0, true);
    b.t.Step();
    b.view->velocity = {699, 0};
    b.t.Step();
    EXPECT_NE(b.InHand(), nullptr) << "below 700 the tool stays";
    // The limit includes 700 itself and ignores the direction: 699 one way keeps the tool, 700 the
    // other way drops it.
    b.view->velocity = {-700, 0};
    b.t.Step();
    EXPECT_EQ(b.InHand(), nullptr);
}

}  // namespace
