// Routines across frames of uneven length, nesting, and when they stop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestScene.h"

using engine::Component;
using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;
using testsupport::TestScene;

namespace {

// Routines that leave a mark at each step, so a test can tell from the marks when each part ran. A
// routine runs inside StartRoutine up to its first wait and is then resumed by the scene's frames;
// the first mark is therefore there before any Step.
struct Runner : Component {
    std::vector<double> marks;  // game time at each step of the routine

    // The list is taken by value because the coroutine keeps its parameters in its own frame. A
    // reference to the caller's temporary list would dangle after the first wait.
    Routine Waits(std::vector<float> waits) {
        marks.push_back(GetTime().time);
        for (float w : waits) {
            co_await WaitSeconds{w};
            marks.push_back(GetTime().time);
        }
    }
    // Leaves n + 1 marks over n frames: one before each wait and one after the last.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(GetTime().frameCount);
            co_await NextFrame{};
        }
        marks.push_back(GetTime().frameCount);
    }
    Routine Inner() {
        marks.push_back(1);
        co_await WaitSeconds{0.1f};
        marks.push_back(2);
    }
    // Marks 0 and 1 come at the start, 2 and 3 together when the inner wait is over, and 4 a frame
    // later. Going from 2 to 3 must not cost a frame.
    Routine Outer() {
        marks.push_back(0);
        co_await Inner();
        marks.push_back(3);
        co_await NextFrame{};
        marks.push_back(4);
    }
    // Never ends by itself. After k frames it has k + 1 marks, so a smaller number shows that it
    // was stopped.
    Routine Forever() {
        for (;;) {
            marks.push_back(GetTime().frameCount);
            co_await NextFrame{};
        }
    }
};

// A chain of routines where the innermost fails, like a save that throws under a
// routine that would go on to clear the customer away.
struct Chain : Component {
    std::vector<std::string> steps;
    int liveFrames = 0;  // coroutine frames not yet destroyed

    // Placed first in each routine of the chain, it counts the body as live until its locals are
    // destroyed, be it by a return, by an exception, or because the frame is destroyed while it
    // waits. It cannot be copied, since a copy would count down a second time.
    struct FrameGuard {
        explicit FrameGuard(int& live) : live(live) { ++live; }
        ~FrameGuard() { --live; }
        FrameGuard(const FrameGuard&) = delete;
        int& live;
    };

    // Without the wait the exception is thrown while StartRoutine is still running; with it, in a
    // later frame. "fail" is noted before the wait, so both ways leave the same steps.
    Routine Fail(bool afterWait) {
        FrameGuard guard(liveFrames);
        steps.push_back("fail");
        if (afterWait) co_await NextFrame{};
        throw std::runtime_error("the save failed");
    }
    Routine Middle(bool afterWait) {
        FrameGuard guard(liveFrames);
        // The child's exception comes out of this co_await, so the line after it is reached only
        // if the child succeeds.
        co_await Fail(afterWait);
        steps.push_back("middle goes on");
    }
    // depth 0 fails itself, 1 awaits a failing child, 2 a failing grandchild.
    Routine Top(int depth, bool afterWait) {
        FrameGuard guard(liveFrames);
        if (depth == 0) {
            steps.push_back("fail");
            if (afterWait) co_await NextFrame{};
            throw std::runtime_error("the save failed");
        }
        if (depth == 1)
            co_await Fail(afterWait);
        else
            co_await Middle(afterWait);
        steps.push_back("top goes on");
        co_await NextFrame{};
        steps.push_back("top destroys the customer");
    }
    Routine CatchesAndGoesOn(bool afterWait) {
        FrameGuard guard(liveFrames);
        try {
            co_await Middle(afterWait);
        } catch (const std::runtime_error& e) {
            steps.push_back(std::string("caught: ") + e.what());
        }
        // Waiting again after the catch shows that the routine is still scheduled like any other
        // and did not merely finish its current step.
        co_await NextFrame{};
        steps.push_back("top goes on");
    }
    Routine CatchesAnotherKind() {
        FrameGuard guard(liveFrames);
        try {
            co_await Fail(false);
        } catch (const std::out_of_range&) {
            steps.push_back("caught the wrong kind");
        }
        steps.push_back("top goes on");
    }
};

}  // namespace

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
    TestScene t;
    auto& r = t.scene.CreateObject("o").AddComponent<Runner>();
    r.StartRoutine(r.Waits({0.5f}));
    ASSERT_EQ(r.marks.size(), 1u);
}

TEST(Routine, WaitsInGameTimeAcrossUnevenFrames) {
    TestScene t;
    auto& r = t.scene.CreateObject("o").AddComponent<Runner>();
    r.StartRoutine(r.Waits({0.5f, 0.25f}));
    const float frames[] = {0.3f, 0.1f, 0.05f, 0.05f, 0.2f, 0.04f, 0.01f};
    std::vector<std::size_t> sizes;
    for (float f : frames) {
        t.Step(1, f);
        sizes.push_back(r.marks.size());
    }
    // 0.5 s is reached after the fourth frame (0.3+0.1+0.05+0.05), 0.25 s more after the seventh.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 1, 1, 2, 2, 2, 3}));
    EXPECT_NEAR(r.marks[1], 0.5, 1e-5);
    EXPECT_NEAR(r.marks[2], 0.75, 1e-5);
}

TEST(Routine, AWaitOfExactlyNFramesEndsOnTheNthFrame) {
    TestScene t;
    auto& r = t.scene.CreateObject("o").AddComponent<Runner>();
    r.StartRoutine(r.Waits({0.5f}));
    // A default frame is a sixtieth of a second, so 30 of them make half a second. Added up as
    // floats they may miss 0.5 by a hair, and the wait must still not spill over into frame 31.
    t.Step(29);
    EXPECT_EQ(r.marks.size(), 1u);
    t.Step(1);
    EXPECT_EQ(r.marks.size(), 2u);
}

TEST(Routine, AZeroWaitAndNextFrameResumeInTheNextFrame) {
    TestScene t;
    auto& r = t.scene.CreateObject("o").AddComponent<Runner>();
    r.StartRoutine(r.Waits({0.0f}));
    EXPECT_EQ(r.marks.size(), 1u);
    t.Step();
    EXPECT_EQ(r.marks.size(), 2u);

    Runner& f = t.scene.CreateObject("f").AddComponent<Runner>();
    f.StartRoutine(f.Frames(2));
    // One frame has already run, so the marks begin at 1. The routine is done after two more
    // frames, and the third shows that nothing follows.
    t.Step(3);
    EXPECT_EQ(f.marks, (std::vector<double>{1, 2, 3}));
}

TEST(Routine, AnAwaitedRoutineRunsInsideTheAwaitingOne) {
    TestScene t;
    auto& r = t.scene.CreateObject("o").AddComponent<Runner>();
    r.StartRoutine(r.Outer());
    EXPECT_EQ(r.marks, (std::vector<double>{0, 1}));
    // The inner wait of 0.1 s takes six default frames.
    t.Step(6);
    EXPECT_EQ(r.marks, (std::vector<double>{0, 1, 2, 3}));
    t.Step();
    EXPECT_EQ(r.marks, (std::vector<double>{0, 1, 2, 3, 4}));
}

TEST(Routine, GoesOnWhileItsComponentIsDisabled) {
    TestScene t;
    auto& r = t.scene.CreateObject("o").AddComponent<Runner>();
    r.StartRoutine(r.Forever());
    r.SetEnabled(false);
    t.Step(2);
    EXPECT_EQ(r.marks.size(), 3u);
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrItsComponentDestroyed) {
    TestScene t;
    auto& a = t.scene.CreateObject("a").AddComponent<Runner>();
    a.StartRoutine(a.Forever());
    // Both calls come before any frame runs, so the routine must be stopped by the deactivation
    // itself and not by a later check that finds the object active again.
    a.GetObject().SetActive(false);
    a.GetObject().SetActive(true);
    t.Step(3);
    EXPECT_EQ(a.marks.size(), 1u) << "reactivating does not bring a stopped routine back";

    // The count lives outside the component, which is freed with its routine.
    struct Ticker : Component {
        explicit Ticker(int& ticks) : ticks(ticks) {}
        int& ticks;
        Routine Run() {
            for (;;) {
                ++ticks;
                co_await NextFrame{};
            }
        }
    };
    int ticks = 0;
    engine::SceneObject& bo = t.scene.CreateObject("b");
    auto& b = bo.AddComponent<Ticker>(ticks);
    b.StartRoutine(b.Run());
    t.scene.Destroy(b);
    t.Step(3);  // destroyed at the end of the first of these frames, after its routine ran once more
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(bo.GetComponent<Ticker>(), nullptr);
}

TEST(Routine, StopRoutineEndsOnlyThatOne) {
    TestScene t;
    auto& r = t.scene.CreateObject("o").AddComponent<Runner>();
    auto id = r.StartRoutine(r.Forever());
    auto& other = t.scene.CreateObject("p").AddComponent<Runner>();
    other.StartRoutine(other.Forever());
    r.StopRoutine(id);
    t.Step(2);
    // Only the mark from the start is left, while the other routine has one from the start and two
    // from the frames.
    EXPECT_EQ(r.marks.size(), 1u);
    EXPECT_EQ(other.marks.size(), 3u);
}

TEST(Routine, ARoutineMayDeactivateItsOwnObject) {
    TestScene t;
    struct SelfStopper : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame{};
            // The routine is running at this moment, and a coroutine may be destroyed only while
            // it is suspended. Its end has to wait for the next co_await.
            GetObject().SetActive(false);
            ++after;  // the rest of this step still runs; the routine ends at its next wait
            co_await NextFrame{};
            ++after;
        }
    };
    auto& s = t.scene.CreateObject("o").AddComponent<SelfStopper>();
    s.StartRoutine(s.Run());
    t.Step(3);
    EXPECT_EQ(s.after, 1);
}

TEST(Routine, NotStartedOnAnInactiveObject) {
    TestScene t;
    auto& r = t.scene.CreateObject("o").AddComponent<Runner>();
    r.GetObject().SetActive(false);
    // The id 0 means that no routine is running.
    EXPECT_EQ(r.StartRoutine(r.Forever()), 0u);
    // Calling Forever has already created the coroutine, but its body does not begin until it is
    // started, so a refused routine leaves no mark.
    EXPECT_TRUE(r.marks.empty());
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Warning, "Routine not started"));
}

TEST(Routine, AFailureEndsTheWholeChainWithOneErrorLine) {
    struct Case {
        int depth;
        bool afterWait;
    };
    const Case cases[] = {{0, false}, {0, true}, {1, false}, {1, true}, {2, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << (c.afterWait ? ", after a wait" : ", at once"));
        // A new scene for each case starts the log and the counts from zero.
        TestScene t;
        auto& chain = t.scene.CreateObject("Customer").AddComponent<Chain>();
        auto& bystander = t.scene.CreateObject("Other").AddComponent<Runner>();
        bystander.StartRoutine(bystander.Forever());

        const auto id = chain.StartRoutine(chain.Top(c.depth, c.afterWait));
        // A failure without a wait happens inside StartRoutine, which then has nothing left to
        // give an id for.
        EXPECT_EQ(id == 0, !c.afterWait) << "a chain that failed at once is not running";
        t.Step(4);

        EXPECT_EQ(chain.steps, (std::vector<std::string>{"fail"})) << "no awaiting routine ran its later steps";
        EXPECT_EQ(chain.liveFrames, 0) << "every frame of the chain is destroyed";
        // At depth 2 the exception passes through three routines, but only the end of the chain
        // reports it.
        EXPECT_EQ(t.log.Count("stopped by an error"), 1);
        EXPECT_TRUE(
            t.log.Contains(engine::Log::Level::Error, "Routine of 'Customer' stopped by an error: the save failed"));
        EXPECT_EQ(bystander.marks.size(), 5u) << "other routines go on";

        chain.StopRoutine(id);  // stopping an ended chain is harmless
        chain.StartRoutine(chain.Top(1, false));
        // This chain fails inside StartRoutine, so its error line is there without another frame.
        EXPECT_EQ(t.log.Count("stopped by an error"), 2) << "the component can start routines again";
    }
}

TEST(Routine, AnAwaitingRoutineMayCatchTheFailureAndGoOn) {
    for (bool afterWait : {false, true}) {
        SCOPED_TRACE(afterWait ? "after a wait" : "at once");
        TestScene t;
        auto& chain = t.scene.CreateObject("Customer").AddComponent<Chain>();
        chain.StartRoutine(chain.CatchesAndGoesOn(afterWait));
        // With the wait, the failure is caught in the first frame and the last step runs in the
        // second; without it, one frame is enough. Three frames cover both.
        t.Step(3);
        EXPECT_EQ(chain.steps, (std::vector<std::string>{"fail", "caught: the save failed", "top goes on"}));
        EXPECT_EQ(chain.liveFrames, 0);
        EXPECT_FALSE(t.log.Contains("stopped by an error")) << "a caught failure is the catcher's to tell";
    }
}

TEST(Routine, ACatchForAnotherKindLetsTheFailureThrough) {
    TestScene t;
    auto& chain = t.scene.CreateObject("Customer").AddComponent<Chain>();
    // The whole chain runs and fails within this call, so the checks need no frame.
    EXPECT_EQ(chain.StartRoutine(chain.CatchesAnotherKind()), 0u);
    EXPECT_EQ(chain.steps, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(chain.liveFrames, 0);
    EXPECT_EQ(t.log.Count("Routine of 'Customer' stopped by an error: the save failed"), 1);
}

TEST(Routine, StoppingAChainMidWayDestroysEveryFrame) {
    TestScene t;
    auto& chain = t.scene.CreateObject("Customer").AddComponent<Chain>();
    auto id = chain.StartRoutine(chain.Top(2, true));
    // Top, Middle and Fail have all begun, and the innermost waits for the next frame.
    EXPECT_EQ(chain.liveFrames, 3);
    chain.StopRoutine(id);
    // Stopping destroys the waiting frames from outside, with no exception thrown, so the guards
    // count down to zero but nothing is logged as an error.
    EXPECT_EQ(chain.liveFrames, 0);
    t.Step(2);
    EXPECT_EQ(chain.steps, (std::vector<std::string>{"fail"}));
    EXPECT_FALSE(t.log.Contains("stopped by an error"));
}
