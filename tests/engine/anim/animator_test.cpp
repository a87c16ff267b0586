// Animators: parameters drive transitions, triggers are consumed, clips move
// children and fire their events, broken controllers are refused.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/Check.h"
#include "support/TestScene.h"

using engine::Animator;
using engine::AnimatorController;

namespace {

// The tests run one small controller, written as JSON, through its states and watch the child
// objects and events that its clips drive. A test sets parameters on the animator, steps the scene
// and then reads the current state, since transitions are taken during a step. The fixture loads
// the controller afresh for each test and records fired events in order. The remaining tests feed
// in controllers that are broken, either as JSON, which is refused when loaded, or built in code,
// where the fault shows only when the transition is taken.
constexpr const char* kPhotoScreen = R"({
  "parameters": [{"name": "photoEnable", "type": "bool"}, {"name": "takePhoto", "type": "trigger"},
                 {"name": "randomEmote", "type": "int"}],
  "clips": [
    {"name": "slideIn", "length": 0.5,
     "curves": [{"path": "Panel", "property": "position.y", "keys": [[0, -10], [0.5, 0]]},
                {"path": "Panel/Flash", "property": "active", "keys": [[0, 0], [0.25, 1]]}],
     "events": [{"time": 0.5, "name": "Shown"}]},
    {"name": "flash", "length": 0.2, "events": [{"time": 0.1, "name": "Snap"}]},
    {"name": "emote", "length": 1, "loop": true, "events": [{"time": 0, "name": "Start"}, {"time": 0.5, "name": "Half"}]}
  ],
  "states": [{"name": "hidden"}, {"name": "shown", "clip": "slideIn"}, {"name": "flash", "clip": "flash"},
             {"name": "emote", "clip": "emote", "speed": 2}],
  "defaultState": "hidden",
  "transitions": [
    {"from": "hidden", "to": "shown", "conditions": [{"parameter": "photoEnable", "mode": "if"}]},
    {"from": "shown", "to": "hidden", "conditions": [{"parameter": "photoEnable", "mode": "ifNot"}]},
    {"from": "*", "to": "flash", "conditions": [{"parameter": "takePhoto"}]},
    {"from": "flash", "to": "shown", "exitTime": 1},
    {"from": "hidden", "to": "emote", "conditions": [{"parameter": "randomEmote", "mode": "greater", "threshold": 0}]},
    {"from": "emote", "to": "hidden", "conditions": [{"parameter": "randomEmote", "mode": "equals", "threshold": 0}]}
  ]
})";

// The object names matter: the clip's curves find their targets by the paths "Panel" and
// "Panel/Flash" below the animator's own object. Members are built in the order written, so the
// scene exists before its objects and each parent before its child.
struct AnimatorFixture : ::testing::Test {
    testsupport::TestScene t;
    engine::SceneObject& root = t.scene.CreateObject("photoUI");
    engine::SceneObject& panel = t.scene.CreateObject("Panel", &root.transform);
    engine::SceneObject& flash = t.scene.CreateObject("Flash", &panel.transform);
    Animator& animator = root.AddComponent<Animator>();
    std::vector<std::string> events;

    void SetUp() override {
        animator.controller = AnimatorController::FromJson(kPhotoScreen, "photo");
        ASSERT_TRUE(animator.controller);
        for (const char* e : {"Shown", "Snap", "Start", "Half"})
            animator.AddEventListener(e, [this, e] { events.push_back(e); });
    }
};

TEST_F(AnimatorFixture, BoolsMoveBetweenStatesAndTheClipMovesTheChildren) {
    t.Step();
    EXPECT_EQ(animator.CurrentState(), "hidden");
    animator.SetBool("photoEnable", true);
    EXPECT_TRUE(animator.GetBool("photoEnable"));
    t.Step();
    EXPECT_EQ(animator.CurrentState(), "shown");
    // The panel rises from -10 to 0 in half a second, which is 20 units a second. One frame's
    // worth has already been added, so the step that takes the transition also advances the new
    // clip.
    EXPECT_NEAR(panel.transform.LocalPosition().y, -10 + 20 * testsupport::TestScene::kFrame, 1e-3f);
    EXPECT_FALSE(flash.ActiveSelf());
    t.StepSeconds(0.3f);
    // About 0.3 seconds in, the clip has passed the key at 0.25 that turns the flash on but not
    // the event at 0.5, so nothing has been recorded yet.
    EXPECT_TRUE(flash.ActiveSelf());
    EXPECT_TRUE(events.empty());
    t.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(panel.transform.LocalPosition().y, 0);  // held at the end
    EXPECT_EQ(events, (std::vector<std::string>{"Shown"}));
    t.StepSeconds(1);
    EXPECT_EQ(events.size(), 1u);  // a clip that does not loop fires once
    animator.SetBool("photoEnable", false);
    t.Step();
    EXPECT_EQ(animator.CurrentState(), "hidden");
}

TEST_F(AnimatorFixture, ATriggerFiresOneTransitionAndIsConsumed) {
    animator.SetBool("photoEnable", true);
    t.Step(2);
    animator.SetTrigger("takePhoto");
    t.Step();
    EXPECT_EQ(animator.CurrentState(), "flash");
    // A trigger can be read like a bool, and reads false once a transition has used it.
    EXPECT_FALSE(animator.GetBool("takePhoto"));
    // The exit time of 1 is a share of the clip's length, not seconds: the flash clip lasts 0.2
    // seconds, so 0.25 is enough to leave it. Had the trigger stayed set, the transition from "*"
    // would start the flash again.
    t.StepSeconds(0.25f);  // past its exit time: back to the photo screen, not flashing again
    EXPECT_EQ(animator.CurrentState(), "shown");
    EXPECT_EQ(std::count(events.begin(), events.end(), "Snap"), 1);

    animator.SetTrigger("takePhoto");
    // A trigger taken back before the next step leaves no trace, because transitions look at it
    // only when the scene steps.
    animator.ResetTrigger("takePhoto");
    t.Step(3);
    EXPECT_EQ(animator.CurrentState(), "shown");
}

TEST_F(AnimatorFixture, IntegersSelectStatesAndLoopingClipsFireEveryCycle) {
    animator.SetInteger("randomEmote", 2);
    t.Step();
    EXPECT_EQ(animator.CurrentState(), "emote");
    EXPECT_EQ(animator.GetInteger("randomEmote"), 2);
    // The event at time 0 counts on entry as well. With two seconds of clip time passed, "Start"
    // is met at 0, 1 and 2, and "Half" at 0.5 and 1.5.
    t.StepSeconds(1.0f);  // speed 2: two more cycles of the one-second clip, started at 0, 1 and 2
    EXPECT_EQ(std::count(events.begin(), events.end(), "Start"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Half"), 2);
    animator.SetInteger("randomEmote", 0);
    t.Step();
    EXPECT_EQ(animator.CurrentState(), "hidden");
}

TEST_F(AnimatorFixture, ADisabledAnimatorFreezesAndUnknownNamesAreLoggedOnce) {
    animator.SetEnabled(false);
    // A parameter can still be set while the animator is off, but no transition acts on it, so
    // five steps leave the state as it was.
    animator.SetBool("photoEnable", true);
    t.Step(5);
    EXPECT_EQ(animator.CurrentState(), "hidden");
    animator.SetBool("nope", true);
    animator.SetBool("nope", true);
    EXPECT_FALSE(animator.GetBool("nope"));
    // Two writes and one read used the unknown name, yet only one message was logged. The read
    // gives false.
    EXPECT_EQ(t.log.Count("no parameter 'nope'"), 1);
    EXPECT_FALSE(animator.Play("missing"));
    // Play works even on a disabled animator and poses the children at once: the panel is at the
    // clip's first key, -10, without a step in between.
    EXPECT_TRUE(animator.Play("shown"));
    EXPECT_FLOAT_EQ(panel.transform.LocalPosition().y, -10);
}

// Each case has one fault, and the warning has to name it. Apart from the first, they are all
// valid JSON, so it is the controller's own rules that refuse them: at least one state, known clip
// properties, and no reference to a clip, state or parameter that was not declared.
TEST(AnimatorController, BrokenControllersAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* says;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"states": []})", "no states"},
        {R"({"states": [{"name": "a", "clip": "x"}]})", "unknown clip 'x'"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b"}]})", "unknown state 'b'"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "p"}]}]})",
         "unknown parameter 'p'"},
        {R"({"clips": [{"name": "c", "curves": [{"property": "colour", "keys": []}]}], "states": [{"name": "a"}]})",
         "unknown clip property 'colour'"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps a warning from an earlier one from passing a later
        // one.
        engine::LogCapture log;
        EXPECT_FALSE(AnimatorController::FromJson(c.json, "broken")) << c.json;
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, c.says)) << c.json;
    }
}

}  // namespace

TEST(Animator, ATransitionToAStateThatIsNotThereLeavesTheStateAsItIs) {
    // As the game runs: a broken controller built in code is logged and skipped.
    engine::SetAbortOnFailedCheck(false);
    // The abort switch is global, so it has to be set back however the test ends, including at a
    // failed check. This object is made before the scene and so destroyed after it, which keeps
    // aborting off while the scene is torn down.
    struct RestoreAbort {
        ~RestoreAbort() { engine::SetAbortOnFailedCheck(true); }
    } restore;
    testsupport::TestScene t;
    auto controller = std::make_shared<AnimatorController>();
    // The parameter starts at 1, so the condition holds from the first step without anyone setting
    // it.
    controller->parameters = {{"go", engine::AnimatorParameterType::Bool, 1}};
    controller->states = {{"idle", nullptr, 1}};
    // The transition goes from state 0 to state 5, but only state 0 exists. States are given by
    // index here, so no lookup by name can catch this beforehand as it does for JSON.
    controller->transitions = {{0, 5, {{"go", engine::ConditionMode::If, 0}}, {}}};
    auto& animator = t.scene.CreateObject("o").AddComponent<Animator>();
    animator.controller = controller;
    // The second step shows that the animator keeps running after the failed check.
    t.Step(2);
    EXPECT_EQ(animator.CurrentState(), "idle");
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Error, "Check failed: taken->to >= 0"));
}
