// The customer's companions: anchors on the head, mouth and chest bones, the
// pupil that follows the finger, random emotes and switching an animator off.
#include <gtest/gtest.h>

#include <set>

#include "CustomerWorld.h"
#include "engine/Mathf.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/character/AnimObj.h"
#include "game/character/EyeFollowCursor.h"
#include "game/character/HeadBoneSyncer.h"
#include "game/character/emoteAnimator.h"
#include "game/core/CalmMode.h"
#include "support/Near.h"

using charactertest::CustomerWorld;
using testsupport::ExpectNear;

namespace {

// The world is the base class, so its scene exists before the members below create objects in it.
// The anchors are plain scene objects outside the skeleton and move only if the syncer moves them.
struct Synced : CustomerWorld {
    engine::SceneObject& body = t.scene.CreateObject("body");
    platform::skeleton::SkeletonAnimation* animation = nullptr;
    game::HeadBoneSyncer* syncer = nullptr;
    engine::SceneObject& head = t.scene.CreateObject("head anchor");
    engine::SceneObject& chest = t.scene.CreateObject("chest anchor");
    engine::SceneObject& mouthParent = t.scene.CreateObject("moustache parent");
    // The moustache hangs under a parent of its own because its place is worked out in that
    // parent's space, which a test can shift against the mouth.
    engine::SceneObject& mustache = t.scene.CreateObject("moustache", &mouthParent.transform);
    game::HairGenerator& generator = mustache.AddComponent<game::HairGenerator>();

    Synced() {
        auto data = skeleton;
        auto tmpl = engine::MakeTemplate("skeleton", [data](engine::SceneObject& o) {
            o.AddComponent<platform::skeleton::SkeletonAnimation>().skeletonData = data;
            o.AddComponent<game::HeadBoneSyncer>();
        });
        // Placed away from the origin, so that an anchor given skeleton coordinates instead of
        // world coordinates would miss its bone.
        engine::SceneObject& o = t.scene.Instantiate(*tmpl, {1, -1, 0});
        animation = o.GetComponent<platform::skeleton::SkeletonAnimation>();
        syncer = o.GetComponent<game::HeadBoneSyncer>();
        syncer->headBoneObject = head;
        syncer->chestBoneObject = chest;
        syncer->mustacheBoneObject = mustache;
    }
    // The bone must exist, since the result of the lookup is dereferenced unchecked. Call it after
    // a step to compare with the pose the anchors were placed from.
    engine::Vector3 Bone(const char* name) {
        return animation->BoneWorldPosition(*animation->GetSkeleton()->FindBone(name));
    }
};

TEST(HeadBoneSyncer, HeadAndChestSitOnTheirBones) {
    Synced s;
    s.t.Step();
    ExpectNear(s.head.transform.Position(), s.Bone("head"));
    ExpectNear(s.chest.transform.Position(), s.Bone("chest"));
    // The head bone is turned 90 degrees in the setup pose.
    EXPECT_NEAR(s.head.transform.EulerAngles().z, 90, 1e-3f);
}

TEST(HeadBoneSyncer, TheMoustacheSitsAtItsFixedPointWhenTheMouthIsAtTheParentsOrigin) {
    Synced s;
    // With the mouth on the parent's origin the pull toward it is zero and only the fixed part
    // remains: 1.3 * 0.8 = 1.04 along x.
    s.mouthParent.transform.SetPosition(s.Bone("MOUTH"));
    s.t.Step();
    ExpectNear(s.mustache.transform.LocalPosition(), {1.04f, 0, 0});
}

TEST(HeadBoneSyncer, TheMoustacheIsPulledAFifthTowardTheMouthAndOffsetAlongTheParentsAxes) {
    Synced s;
    // The offsets are crossed against the parent's axes: the vertical one counts along x and the
    // horizontal one along y. Two different values make a mix-up show.
    s.generator.mustacheOffsetHorizontal = 0.5f;
    s.generator.mustacheOffsetVertical = 0.2f;
    s.mouthParent.transform.SetPosition(s.Bone("MOUTH") - engine::Vector3{1, 2, 0});
    s.t.Step();
    // m = (1, 2, 0): ((0.2 + 1.3) 0.8 + 0.2, 0.5 0.8 + 0.4, 0)
    ExpectNear(s.mustache.transform.LocalPosition(), {1.4f, 0.8f, 0});
    // The mouth bone points at 90 - 90 = 0 degrees; the anchor turns a further -90.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(s.mustache.transform.EulerAngles().z, -90), 0, 1e-3f);
}

// An eye at the origin under the 72-pixels-a-unit camera of CustomerWorld.
struct Eye : CustomerWorld {
    engine::SceneObject& centre = t.scene.CreateObject("eye");
    engine::SceneObject& pupil = t.scene.CreateObject("pupil");
    game::EyeFollowCursor& follower = t.scene.CreateObject("follower").AddComponent<game::EyeFollowCursor>();

    Eye() {
        follower.player = centre;
        follower.eyePos = pupil;
    }
    // The world origin is at the centre of the view, pixel (640, 360), so world (0, 1) is pixel
    // (640, 432). The finger stays down after the step until Release is called.
    void PressAt(engine::Vector2 world) {
        Hold({640 + world.x * 72, 360 + world.y * 72});
        t.Step();
    }
};

TEST(EyeFollowCursor, APupilUnderAClosedFingerAndAtMostATenthAway) {
    Eye e;
    // This point is 0.05 from the centre, within the limit of 0.1, so the pupil sits exactly under
    // the finger.
    e.PressAt({0.03f, 0.04f});
    ExpectNear(e.pupil.transform.Position(), {0.03f, 0.04f, 0});
    e.PressAt({0, 1});
    ExpectNear(e.pupil.transform.Position(), {0, 0.1f, 0});
    // This point is 1 away, so its direction is kept and its length cut to 0.1: (-0.06, -0.08).
    // The distance is measured from the eye's centre, not from where the last press left the
    // pupil.
    e.PressAt({-0.6f, -0.8f});
    ExpectNear(e.pupil.transform.Position(), {-0.06f, -0.08f, 0});
}

TEST(EyeFollowCursor, ThePupilStaysWhenReleasedAndIgnoresPressesOverTheUI) {
    Eye e;
    e.PressAt({1, 0});
    e.Release();
    e.t.Step();
    // The pointer moves up by one world unit with no finger down. A pupil that followed the bare
    // pointer would go to (0, 0.1).
    e.t.app.input.QueueMouseMove({640, 360 + 72});
    e.t.Step();
    ExpectNear(e.pupil.transform.Position(), {0.1f, 0, 0});

    engine::SceneObject& canvas = e.t.scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    engine::SceneObject& button = e.t.scene.CreateObject("button", &canvas.transform);
    auto& rect = button.AddComponent<engine::ui::RectTransform>();
    // Anchored at the lower left corner and as large as the view, the button covers every pixel,
    // so the next press cannot miss the UI.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {1280, 720};
    button.AddComponent<engine::ui::Image>();
    // Without the button this press would bring the pupil to (0, 0.1), so an unchanged (0.1, 0)
    // shows that it was ignored.
    e.PressAt({0, 1});
    ExpectNear(e.pupil.transform.Position(), {0.1f, 0, 0});
}

struct Emotes : testsupport::TestScene {
    engine::SceneObject& o = scene.CreateObject("emoter");
    engine::Animator& animator = o.AddComponent<engine::Animator>();
    game::emoteAnimator* emotes = nullptr;

    Emotes() {
        // The controller has a single state and no transitions, so the animator never reacts to
        // the parameter and the tests read exactly what the emoter wrote.
        animator.controller = engine::AnimatorController::FromJson(
            R"({"parameters": [{"name": "randomEmote", "type": "int"}], "states": [{"name": "rest"}]})");
        emotes = &o.AddComponent<game::emoteAnimator>();
    }
    // 0 means no emote, and 1 to 3 are the emotes.
    int Emote() const { return animator.GetInteger(game::emoteAnimator::kParameter); }
};

TEST(emoteAnimator, AnEmoteStartsWhenTheTimerRunsOutAndRepeatsUntilTheEndEvent) {
    Emotes e;
    // The wait is 3 s: nothing has started after 2.9 s, and the emote is there by 3.1 s.
    e.StepSeconds(2.9f);
    EXPECT_EQ(e.Emote(), 0);
    e.StepSeconds(0.2f);
    EXPECT_GE(e.Emote(), 1);
    EXPECT_LE(e.Emote(), 3);
    std::set<int> drawn;
    // Until the end event arrives a new emote is drawn again and again. A given one of the three
    // would be missing after 100 even draws with a chance of (2/3)^100, so the set must be
    // complete.
    for (int i = 0; i < 100; ++i) {
        e.Step();
        drawn.insert(e.Emote());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));

    // This is the end event: it puts the parameter back to 0 and starts a full wait of 3 s, which
    // ends the repeated draws.
    e.emotes->ResetanimToDefault();
    EXPECT_EQ(e.Emote(), 0);
    EXPECT_EQ(e.emotes->timer, 3);
    e.StepSeconds(2.9f);
    EXPECT_EQ(e.Emote(), 0);
}

TEST(emoteAnimator, TheRequestStartsAnEmoteAtOnceWhileTheTimerRuns) {
    Emotes e;
    e.Step();
    e.emotes->playRandomEmote = true;
    e.Step();
    EXPECT_GE(e.Emote(), 1);
    EXPECT_FALSE(e.emotes->playRandomEmote);
    // Only two frames have passed and the timer still has nearly its whole wait, so the emote came
    // from the request and not from the timer.
    EXPECT_GT(e.emotes->timer, 2.9f);
}

TEST(emoteAnimator, InCalmModeNoEmoteStartsAndARequestIsDropped) {
    Emotes e;
    e.app.Prefs().SetInt(game::CalmMode::kPreferenceKey, 1);
    e.emotes->playRandomEmote = true;
    // Ten seconds would be enough for three waits. The request flag falls as well, so it cannot
    // set off an emote once calm mode ends.
    e.StepSeconds(10);
    EXPECT_EQ(e.Emote(), 0);
    EXPECT_FALSE(e.emotes->playRandomEmote);

    e.app.Prefs().SetInt(game::CalmMode::kPreferenceKey, 0);
    // Just over one full wait, so an emote is certain to have started if the timer runs again,
    // even from its full 3 s.
    e.StepSeconds(3.1f);
    EXPECT_GE(e.Emote(), 1) << "a whole pause after calm mode is turned off";
}

TEST(AnimObj, DisablesTheAnimatorOnItsObject) {
    Emotes e;
    auto& switcher = e.o.AddComponent<game::AnimObj>();
    switcher.DisableAnimator();
    EXPECT_FALSE(e.animator.IsEnabled());
    // An object without an animator is left alone.
    e.scene.CreateObject("plain").AddComponent<game::AnimObj>().DisableAnimator();
}

}  // namespace
