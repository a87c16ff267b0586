// The frame order and the component lifecycle, seen by components that record
// every hook they receive.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/TestScene.h"

using engine::Component;
using engine::SceneObject;
using testsupport::TestScene;

namespace {

struct Recorder : Component {
    // The list is taken by reference and kept as a pointer, so that several recorders can write
    // into one list and their order shows. It has to outlive the component, since OnDestroy still
    // writes to it.
    Recorder(std::vector<std::string>& calls, std::string id) : calls(&calls), id(std::move(id)) {}
    std::vector<std::string>* calls;
    std::string id;
    // Optional work done inside Update, after the call is recorded. It lets a test change the
    // scene in the middle of a frame.
    std::function<void(Recorder&)> onUpdate;

    // Entries read as id, dot, hook, for example a.Update, and the tests compare these strings.
    void Record(const char* hook) { calls->push_back(id + "." + hook); }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

Recorder& AddRecorder(SceneObject& o, std::vector<std::string>& calls, std::string id) {
    return o.AddComponent<Recorder>(calls, std::move(id));
}

engine::TemplateRef RecorderTemplate(std::vector<std::string>& calls, std::string id) {
    // The id is captured by value because the builder runs later, at each Instantiate, when the
    // parameter is gone. The list belongs to the caller and is captured by reference.
    return engine::MakeTemplate(id, [&calls, id](SceneObject& root) { root.AddComponent<Recorder>(calls, id); });
}

int Count(const std::vector<std::string>& calls, const std::string& what) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), what));
}

}  // namespace

TEST(Lifecycle, CreatedEnabledAndStartedBeforeTheFirstFrameStep) {
    std::vector<std::string> calls;  // outlives the scene, whose end the recorders see
    TestScene t;
    // Awake and OnEnable run inside Instantiate itself. Start waits for the first frame, where it
    // comes ahead of the other steps.
    t.scene.Instantiate(RecorderTemplate(calls, "a"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // A frame of 0.02 is exactly one fixed step, so FixedUpdate appears once.
    t.Step(1, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                               "a.LateUpdate"}));
}

TEST(Lifecycle, TemplateFieldsAreSetBeforeAwake) {
    TestScene t;
    struct Checker : Component {
        int value = 0;
        // Starts at -1 so that an Awake that never ran can be told from one that saw the default
        // 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    auto tmpl = engine::MakeTemplate("c", [](SceneObject& root) {
        auto& child = root.GetScene().CreateObject("child", &root.transform);
        // The value is set after AddComponent has returned. Awake can see the 7 only because it is
        // held back until the whole template has been built.
        child.AddComponent<Checker>().value = 7;
    });
    SceneObject& o = t.scene.Instantiate(*tmpl, {1, 2, 3});
    auto* checker = o.GetComponentInChildren<Checker>();
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->seenInAwake, 7);
    // The position given to Instantiate goes to the root; the child keeps its place relative to
    // it.
    EXPECT_EQ(o.transform.Position(), (engine::Vector3{1, 2, 3}));
}

TEST(Lifecycle, AnEmptyTemplateBuildsNothingAndSaysSo) {
    TestScene t;
    SceneObject& holder = t.scene.CreateObject("Holder");
    const std::size_t before = t.scene.ObjectCount();
    // Given a reference to a template, Instantiate returns an object; given a TemplateRef, which
    // may be empty, it returns a pointer that can be null.
    EXPECT_EQ(t.scene.Instantiate(engine::TemplateRef{}, {1, 2, 3}, {}, &holder.transform), nullptr);
    EXPECT_EQ(t.scene.ObjectCount(), before);
    EXPECT_TRUE(holder.transform.Children().empty());
    // The message names the intended parent, which helps to find the place that passed the empty
    // template.
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Error, "empty template (under 'Holder')"));
    // The scene must still be able to run a frame after the refused call.
    t.Step();
}

TEST(Lifecycle, PhysicsStepsAtTheFixedStepWhateverTheFrameLength) {
    struct Case {
        std::vector<float> frames;
        // Holds one entry for each entry in frames.
        std::vector<int> stepsPerFrame;
    };
    // Time left over is carried to the next frame. At 1/60 the first frame has 0.0167, short of
    // 0.02, and gives no step; the second reaches 0.0333, gives one and leaves 0.0133; the third
    // reaches 0.03 and gives one again.
    const Case cases[] = {
        {{0.02f, 0.02f}, {1, 1}},
        {{0.05f, 0.01f}, {2, 1}},  // 0.05 leaves 0.01 over, which the next frame completes
        {{0.005f, 0.005f, 0.005f, 0.005f}, {0, 0, 0, 1}},
        {{1.0f / 60, 1.0f / 60, 1.0f / 60}, {0, 1, 1}},
        {{0.1f}, {5}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        TestScene t;
        AddRecorder(t.scene.CreateObject("o"), calls, "a");
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // Cleared before each frame, so the counts belong to that frame alone and the hooks
            // run on creation drop out.
            calls.clear();
            t.Step(1, c.frames[i]);
            EXPECT_EQ(Count(calls, "a.FixedUpdate"), c.stepsPerFrame[i]) << "frame " << i << " of " << c.frames.size();
            // Update runs once a frame, also when there were no fixed steps or five of them.
            EXPECT_EQ(Count(calls, "a.Update"), 1);
        }
    }
}

TEST(Lifecycle, FixedStepSeesTheFixedDeltaTime) {
    TestScene t;
    struct Probe : Component {
        float fixedDt = 0, frameDt = 0;
        // The same deltaTime field is read in both hooks. It has to be switched to 0.02 for the
        // fixed steps and back to the frame's 0.05 before Update.
        void FixedUpdate() override { fixedDt = GetTime().deltaTime; }
        void Update() override { frameDt = GetTime().deltaTime; }
    };
    auto& p = t.scene.CreateObject("o").AddComponent<Probe>();
    t.Step(1, 0.05f);
    EXPECT_FLOAT_EQ(p.fixedDt, 0.02f);
    EXPECT_FLOAT_EQ(p.frameDt, 0.05f);
}

TEST(Lifecycle, AfterFrameStepsComeAfterAllFrameSteps) {
    std::vector<std::string> calls;  // outlives the scene, whose end the recorders see
    TestScene t;
    AddRecorder(t.scene.CreateObject("o1"), calls, "a");
    AddRecorder(t.scene.CreateObject("o2"), calls, "b");
    // A first frame gets Start out of the way. Its 0.01 is half a fixed step, which the second
    // frame completes, so FixedUpdate appears there once for each recorder.
    t.Step(1, 0.01f);
    calls.clear();
    t.Step(1, 0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> calls;  // outlives the scene, whose end the recorders see
    TestScene t;
    SceneObject& victim = t.scene.CreateObject("victim");
    AddRecorder(victim, calls, "v");
    // The handle turns false once its object is gone, so it can be asked after the destruction,
    // when the plain reference must not be used.
    engine::Handle<SceneObject> handle(victim);
    auto& killer = AddRecorder(t.scene.CreateObject("killer"), calls, "k");
    // Destroys another object from inside the frame. The victim stays usable and is just marked,
    // so code later in the same frame can still touch it.
    killer.onUpdate = [&](Recorder& self) {
        self.GetScene().Destroy(victim);
        EXPECT_TRUE(handle) << "still there until the end of the frame";
        EXPECT_TRUE(victim.IsDestroyPending());
        self.onUpdate = nullptr;
    };
    t.Step(1, 0.01f);
    EXPECT_FALSE(handle);
    // Gives the position of the first such entry, or the size of the list when there is none. A
    // missing OnDisable would therefore pass the first two comparisons but fail the third.
    auto at = [&](const std::string& s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
    EXPECT_LT(at("v.LateUpdate"), at("v.OnDisable"));
    // The killer's LateUpdate also comes first, so the teardown waits for the steps of other
    // objects too.
    EXPECT_LT(at("k.LateUpdate"), at("v.OnDisable"));
    EXPECT_LT(at("v.OnDisable"), at("v.OnDestroy"));
    EXPECT_EQ(t.scene.Find("victim"), nullptr);
    calls.clear();
    t.Step(1, 0.01f);
    EXPECT_EQ(Count(calls, "v.Update"), 0);
}

TEST(Lifecycle, DisabledComponentsAndInactiveObjectsGetNoSteps) {
    std::vector<std::string> calls;  // outlives the scene, whose end the recorders see
    TestScene t;
    SceneObject& parent = t.scene.CreateObject("parent");
    SceneObject& child = t.scene.CreateObject("child", &parent.transform);
    auto& onChild = AddRecorder(child, calls, "c");
    auto& disabled = AddRecorder(t.scene.CreateObject("other"), calls, "d");
    // Switched off before its first frame, so Start is put off as well, and not just the steps.
    disabled.SetEnabled(false);
    t.Step();
    EXPECT_EQ(Count(calls, "d.Start"), 0);
    EXPECT_EQ(Count(calls, "d.Update"), 0);
    EXPECT_EQ(Count(calls, "c.Update"), 1);

    calls.clear();
    // Switching the parent off reaches the child through the hierarchy. The child's own flag stays
    // on, which is how it comes back by itself when the parent does.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(onChild.IsActiveAndEnabled());
    t.Step();
    // OnDisable is the one entry although a frame was stepped afterwards: no step of any kind
    // reached the child.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));

    calls.clear();
    parent.SetActive(true);
    disabled.SetEnabled(true);
    t.Step(1, 0.01f);
    // OnEnable runs at once in the order of the two calls above. Only d gets Start, as c had its
    // own in the first frame and Start is not repeated. The 0.01 frame completes a fixed step with
    // time left over from the frames before.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable", "d.OnEnable", "d.Start", "c.FixedUpdate", "d.FixedUpdate",
                                               "c.Update", "d.Update", "c.LateUpdate", "d.LateUpdate"}));
}

TEST(Lifecycle, AnObjectCreatedInactiveWakesWhenFirstActivated) {
    std::vector<std::string> calls;  // outlives the scene, whose end the recorders see
    TestScene t;
    auto tmpl = engine::MakeTemplate("t", [&calls](SceneObject& root) {
        // Set before the component is added, so that the object is already inactive when the
        // template is finished and its hooks would be due.
        root.SetActive(false);
        root.AddComponent<Recorder>(calls, "r");
    });
    SceneObject& o = t.scene.Instantiate(*tmpl);
    t.Step();
    EXPECT_TRUE(calls.empty());
    o.SetActive(true);
    // Both hooks ran inside SetActive, with no frame in between.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    std::vector<std::string> calls;  // outlives the scene, whose end the recorders see
    TestScene t;
    SceneObject& o = t.scene.CreateObject("o");
    auto& r = AddRecorder(o, calls, "r");
    engine::Handle<Recorder> h(r);
    t.scene.Destroy(r);
    // Destroying a component is put off to the end of the frame just as for objects, so a frame
    // has to pass before the checks.
    t.Step();
    EXPECT_FALSE(h);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(t.scene.Find("o"), nullptr);
}

TEST(Lifecycle, ChildrenGoWithTheirParent) {
    TestScene t;
    SceneObject& parent = t.scene.CreateObject("p");
    engine::Handle<SceneObject> child(t.scene.CreateObject("c", &parent.transform));
    t.scene.Destroy(parent);
    t.Step();
    EXPECT_FALSE(child);
    // Neither the parent nor the child is left in the count, though just the parent was named.
    EXPECT_EQ(t.scene.ObjectCount(), 0u);
}

TEST(Lifecycle, PauseAndFocusReachEveryComponent) {
    TestScene t;
    struct Listener : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    };
    auto& l = t.scene.CreateObject("o").AddComponent<Listener>();
    // The hooks are called straight from these setters; no frame is stepped in this test.
    t.scene.SetApplicationPause(true);
    t.scene.SetApplicationFocus(false);
    t.scene.SetApplicationPause(false);
    EXPECT_EQ(l.seen, (std::vector<std::string>{"pause", "blur", "resume"}));
}

TEST(Lifecycle, AHookOverriddenInABaseClassStillRuns) {
    struct Base : Component {
        int updates = 0, lates = 0;
        void Update() override { ++updates; }
    };
    // Overrides LateUpdate itself and inherits Update from Base. Both must be called, so it is not
    // enough to look at what the most derived class declares.
    struct Derived : Base {
        void LateUpdate() override { ++lates; }
    };
    struct Hidden : Component {
        int updates = 0;

    private:
        // A private override still answers a call made through Component, because access is
        // checked on the class named in the call.
        void Update() override { ++updates; }
    };
    TestScene t;
    auto& d = t.scene.CreateObject("d").AddComponent<Derived>();
    auto& h = t.scene.CreateObject("h").AddComponent<Hidden>();
    t.Step(2);
    EXPECT_EQ(d.updates, 2);
    EXPECT_EQ(d.lates, 2);
    EXPECT_EQ(h.updates, 2);
}
