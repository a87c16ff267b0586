// Track 0 of the animation state: loops and one-shot ends, animations queued to
// follow, time scale, starting part-way in, and what switching leaves behind.
#include <gtest/gtest.h>

#include "platform/SampleSkeleton.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/TestScene.h"

using platform::skeleton::AnimationState;
using platform::skeleton::Skeleton;

namespace {

// Skeleton and state are built from the same loaded data, which must come first in the struct. The
// state refuses to pose a skeleton made from another load.
struct Rig {
    platform::skeleton::SkeletonDataRef data = testsupport::LoadSample();
    Skeleton skeleton{data};
    AnimationState state{data};

    Rig() { skeleton.SetSkin(std::string_view("test")); }
    // One frame: advance, then pose.
    void Step(float seconds) {
        // Update only moves the time and Apply writes the pose, so the order matters: the other
        // way round the skeleton would show the frame before.
        state.Update(seconds);
        state.Apply(skeleton);
    }
    float HeadRotation() { return skeleton.FindBone("head")->Rotation(); }
    float RootX() { return skeleton.FindBone("root")->LocalPosition().x; }
};

struct EndCase {
    const char* name;
    bool loop;
    float elapsed;
    float headRotation;  // "default": 0 at 0 s, 10 at 1 s, 0 at 2 s
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class AnimationEnds : public testing::TestWithParam<EndCase> {};

TEST_P(AnimationEnds, LoopingWrapsAndOneShotHoldsItsLastPose) {
    const EndCase& c = GetParam();
    Rig rig;
    rig.state.SetAnimation("default", c.loop);
    rig.Step(c.elapsed);
    EXPECT_NEAR(rig.HeadRotation(), c.headRotation, 1e-3f);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "default");
}

// The head turns 10 degrees a second, up and then down. At 3.25 s a loop is 1.25 s into its second
// cycle: 10 - 2.5 = 7.5. At 20.5 s ten cycles have gone by and 0.5 s remains, which gives 5.
INSTANTIATE_TEST_SUITE_P(AnimationState, AnimationEnds,
                         testing::Values(EndCase{"loop_first_cycle", true, 0.5f, 5},
                                         EndCase{"loop_at_end_starts_over", true, 2, 0},
                                         EndCase{"loop_second_cycle", true, 3.25f, 7.5f},
                                         EndCase{"loop_many_cycles", true, 20.5f, 5},
                                         EndCase{"once_inside", false, 1.5f, 5}, EndCase{"once_at_end", false, 2, 0},
                                         EndCase{"once_after_end_holds", false, 3.5f, 0}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST(AnimationState, QueuedAnimationFollowsAOneShotAtItsEndWithTheTimeLeftOver) {
    Rig rig;
    rig.state.SetAnimation("laughing", false);  // 1 s
    rig.state.AddAnimation("default", true);
    rig.Step(0.9f);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "laughing");
    // The setup height is 1.5, so 1.7 shows that "laughing" still moves the head.
    EXPECT_NEAR(rig.skeleton.FindBone("head")->LocalPosition().y, 1.7f, 1e-5f);
    // The steps add up to 1.1 s. "laughing" takes 1 s of that and the 0.1 s left over goes to
    // "default", whose head has then turned by 1 degree. Starting it at zero would lose time at
    // every switch.
    rig.Step(0.2f);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "default");
    EXPECT_NEAR(rig.state.Current()->trackTime, 0.1f, 1e-5f);
    EXPECT_NEAR(rig.HeadRotation(), 1, 1e-3f);
    // What "laughing" moved and "default" does not key is back in the setup pose.
    EXPECT_NEAR(rig.skeleton.FindBone("head")->LocalPosition().y, 1.5f, 1e-6f);
    EXPECT_EQ(rig.skeleton.FindBone("chest")->Scale(), (engine::Vector2{1, 1}));
}

TEST(AnimationState, QueuedAnimationFollowsALoopAtTheEndOfTheRunningCycle) {
    Rig rig;
    rig.state.SetAnimation("default", true);  // 2 s a cycle
    rig.Step(2.5f);
    rig.state.AddAnimation("laughing", false);
    rig.Step(1.4f);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "default");
    rig.Step(0.2f);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "laughing");
    EXPECT_NEAR(rig.state.Current()->trackTime, 0.1f, 1e-4f);
}

// One Update has to go through the queue more than once: 1.5 s less 0.3 s and 1 s leaves 0.2 s for
// "default". The running animation is not counted as queued, hence 2 after three calls.
TEST(AnimationState, ALongFrameRunsThroughSeveralQueuedAnimations) {
    Rig rig;
    rig.state.SetAnimation("default blink", false);  // 0.3 s
    rig.state.AddAnimation("laughing", false);       // 1 s
    rig.state.AddAnimation("default", true);
    EXPECT_EQ(rig.state.QueuedCount(), 2u);
    rig.Step(1.5f);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "default");
    EXPECT_NEAR(rig.state.Current()->trackTime, 0.2f, 1e-4f);
    EXPECT_EQ(rig.state.QueuedCount(), 0u);
}

// With nothing playing, AddAnimation acts like SetAnimation. A later SetAnimation replaces the
// running animation and empties the queue, so after 10 s the one-shot is still current, with
// nothing to follow it.
TEST(AnimationState, AddingToAnEmptyTrackStartsAtOnceAndSettingDropsTheQueue) {
    Rig rig;
    EXPECT_EQ(rig.state.CurrentAnimationName(), "");
    rig.state.AddAnimation("default", true);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "default");
    rig.state.AddAnimation("laughing", false);
    rig.state.SetAnimation("idle 1", false);
    EXPECT_EQ(rig.state.QueuedCount(), 0u);
    rig.Step(10);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "idle 1");
}

// The scale belongs to the state and not to one animation, so it holds across SetAnimation and for
// queued animations too. At 0.5, one second of frames is 0.5 s of track time and the head stands
// at 5.
TEST(AnimationState, TimeScaleSlowsAndSpeedsTheTrack) {
    Rig rig;
    rig.state.timeScale = 0.5f;
    rig.state.SetAnimation("default", true);
    rig.Step(1);
    EXPECT_NEAR(rig.HeadRotation(), 5, 1e-3f);

    rig.state.timeScale = 2;
    rig.state.SetAnimation("laughing", false);
    rig.state.AddAnimation("default", true);
    rig.Step(0.55f);  // 1.1 s of track time: 0.1 s into "default"
    EXPECT_EQ(rig.state.CurrentAnimationName(), "default");
    EXPECT_NEAR(rig.HeadRotation(), 1, 1e-3f);
}

TEST(AnimationState, StartsPartWayIntoTheTimeline) {
    Rig rig;
    rig.state.timeScale = 1.1f;
    rig.state.SetAnimation("slide right", false, 0.2f);  // root x: 0 to 4 over 1 s
    rig.state.AddAnimation("default", true);
    // Apply without an Update poses the start time itself: 0.2 s of a slide of 4 units a second is
    // 0.8.
    rig.state.Apply(rig.skeleton);
    EXPECT_NEAR(rig.RootX(), 0.8f, 1e-5f);
    // The frame time is scaled but the start offset is not: 0.2 + 0.5 * 1.1 = 0.75 s, which puts
    // the root at 3.
    rig.Step(0.5f);
    EXPECT_NEAR(rig.RootX(), 3, 1e-4f);
    // 0.8 s of timeline left at 1.1x: "default" takes over after 0.727 s.
    rig.Step(0.2f);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "slide right");
    // The track was at 0.97 s after the last step; another 0.055 s takes it past the end at 1 s.
    // The root is then back at 0 instead of staying where the slide left it.
    rig.Step(0.05f);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "default");
    EXPECT_NEAR(rig.RootX(), 0, 1e-6f);
}

TEST(AnimationState, AttachmentKeysSwapWhatASlotShowsAndSwitchingRestoresTheSetup) {
    Rig rig;
    // These references are used across a change of skin and several animations, so neither may
    // replace the slot objects.
    auto& eyes = *rig.skeleton.FindSlot("eyes");
    auto& hat = *rig.skeleton.FindSlot("hat");
    rig.state.SetAnimation("default blink", false);
    rig.Step(0.1f);
    EXPECT_EQ(eyes.AttachmentName(), "eyes closed");
    // At 0.25 s the blink has not ended yet, so the open eyes come from a key of its own and not
    // from a return to the setup pose.
    rig.Step(0.15f);
    EXPECT_EQ(eyes.AttachmentName(), "eyes open");

    rig.skeleton.SetSkin(std::string_view("Clothes1"));
    rig.state.SetAnimation("PIC POSE 1", false);
    rig.Step(0.1f);
    EXPECT_EQ(hat.AttachmentName(), "hat");
    EXPECT_NE(hat.GetAttachment(), nullptr);
    // The hat has to go although "default" has just started: what the last animation attached must
    // not stay behind, neither as a name nor as an attachment.
    rig.state.SetAnimation("default", true);
    rig.Step(0.1f);
    EXPECT_EQ(hat.AttachmentName(), "");
    EXPECT_EQ(hat.GetAttachment(), nullptr);
}

TEST(AnimationState, UnknownNamesAndForeignSkeletonsAreRefused) {
    // The scene has to exist before the refused calls, since its log is where their messages are
    // counted, one for each call.
    testsupport::TestScene t;
    Rig rig;
    rig.state.SetAnimation("default", true);
    EXPECT_FALSE(rig.state.SetAnimation("dancing", false));
    EXPECT_FALSE(rig.state.AddAnimation("dancing", false));
    EXPECT_EQ(t.log.Count("\"sample\" has no animation \"dancing\""), 2);
    EXPECT_EQ(rig.state.CurrentAnimationName(), "default");
    EXPECT_EQ(rig.state.QueuedCount(), 0u);

    // A second load of the same sample is still other data, and that is enough for Apply to refuse
    // it.
    Skeleton other(testsupport::LoadSample());
    // "default" keeps the head between 0 and 10, so 33 can only survive if Apply left this
    // skeleton alone.
    other.FindBone("head")->SetRotation(33);
    rig.Step(0.5f);
    rig.state.Apply(other);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Error, "cannot pose a skeleton"));
    EXPECT_EQ(other.FindBone("head")->Rotation(), 33);
}

TEST(AnimationState, TheComponentAdvancesByTheFrameTimeAndPosesEachFrame) {
    testsupport::TestScene t;
    auto& object = t.scene.CreateObject("customer");
    auto& anim = object.AddComponent<platform::skeleton::SkeletonAnimation>();
    // The data, skin and animation are start values and have to be set before Initialize, which
    // makes the skeleton and the state from them.
    anim.skeletonData = testsupport::LoadSample();
    anim.startSkin = "test";
    anim.startAnimation = "default";
    anim.Initialize();
    t.Step(30);  // 0.5 s
    EXPECT_NEAR(anim.GetSkeleton()->FindBone("head")->Rotation(), 5, 1e-3f);
    anim.GetState()->timeScale = 0.5f;
    // Sixty frames are one second, halved by the time scale. The track goes from 0.5 s to 1 s,
    // where the head is at its peak of 10.
    t.Step(60);  // another 0.5 s of track time
    EXPECT_NEAR(anim.GetSkeleton()->FindBone("head")->Rotation(), 10, 1e-3f);
    EXPECT_EQ(anim.GetState()->CurrentAnimationName(), "default");
}
