// The razor: it works only while the pointer moves, on the front-most strand by
// draw order, cutting long strands back and shaving short ones to the skin.
#include "game/tools/Razor.h"

#include <gtest/gtest.h>

#include "ToolWorld.h"
#include "game/hair/HairPool.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace {

using engine::Vector3;
using game::HairScript;
using tooltest::ToolWorld;

struct RazorWorld : ToolWorld {
    game::Razor& razor = Tool<game::Razor>();
    RazorWorld() { razor.SetEnabled(true); }
};

// On a strand of 4 (four points in use) a touch 0.5 below the root falls at cut size 1.
TEST(Razor, ALongStrandIsCutBackToTheTouchedPointAndItsTipFalls) {
    RazorWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    w.Press({0, 1.5f, 0});
    // The two parts add up to the old length: 1 stays on the head and 3 falls.
    EXPECT_NEAR(s.length, 1, 0.01f);
    EXPECT_FLOAT_EQ(s.width, 0.5f);
    EXPECT_TRUE(s.isCut);
    ASSERT_TRUE(w.razor.go);
    EXPECT_NEAR(w.razor.go->GetComponent<HairScript>()->length, 3, 0.01f);
    EXPECT_TRUE(w.t.log.Contains("cutsize: "));
}

TEST(Razor, APointerStandingStillDoesNothing) {
    RazorWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    w.Press({0, 1.5f, 0});
    // The press itself cuts, so the length to compare with is taken after it. The button stays
    // down for the next half second, which leaves the missing movement as the only reason for
    // nothing to happen.
    const float after = s.length;
    w.t.StepSeconds(0.5f);
    EXPECT_EQ(s.length, after);
}

TEST(Razor, AShortStrandLosesHalfWhenTouchedNearItsRootAndTwoOrSoFurtherOut) {
    RazorWorld w;
    HairScript& nearRoot = w.Strand({-1, 2, 0}, 2.4f);
    HairScript& farOut = w.Strand({1, 2, 0}, 2.8f);
    // The touch is on the root itself, and 2.4 is halved to 1.2.
    w.Press({-1, 2, 0});
    EXPECT_NEAR(nearRoot.length, 1.2f, 1e-4f);
    w.Release();
    // Here the touch is 1.6 below the root. The strand of 2.8 must keep between 2 and 2.5, so 0.3
    // to 0.8 comes off.
    w.Press({1, 2 - 1.6f, 0});
    EXPECT_GE(farOut.length, 2 - 1e-4f);
    EXPECT_LE(farOut.length, 2.5f + 1e-4f);
}

TEST(Razor, AFreshStrandTouchedFarOutIsShavedAndNothingIsLeftNegative) {
    RazorWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 1);
    // The touch is 0.6 down a strand of 1, and a single press takes it all the way to the shaved
    // length of 0.05.
    w.Press({0, 1.4f, 0});
    EXPECT_FLOAT_EQ(s.length, 0.05f);
    EXPECT_TRUE(s.isShaved);
    EXPECT_EQ(s.hairStyle, HairScript::HairStyle::straight);
    EXPECT_EQ(s.hairBase->layer, engine::Layers::Shaved);
    ASSERT_TRUE(w.razor.go);
    EXPECT_NEAR(w.razor.go->GetComponent<HairScript>()->length, 0.05f, 1e-4f) << "the shave drops a second, tiny tip";
    // The first tip: no longer than the strand was, however much the fixed cut asked for.
    bool sawFirst = false;
    // The razor's go refers to the second tip by now, so the first one has to be looked for among
    // the active pieces of the pool.
    for (const auto& piece : game::HairPool::Instance()->hairPool)
        if (piece && piece->ActiveSelf()) {
            const float length = piece->GetComponent<HairScript>()->length;
            EXPECT_GE(length, 0);
            EXPECT_LE(length, 1);
            // More than 0.5 can only be the first tip, as the second is just 0.05 long.
            sawFirst = sawFirst || length > 0.5f;
        }
    EXPECT_TRUE(sawFirst);
}

TEST(Razor, StubbleIsShavedToTheSkinAndItsClippingLooksLikeStubble) {
    RazorWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 0.1f, [](HairScript& h) {
        h.isStubble = true;
        h.row = 1;  // scalp stubble shows away from the hairline
    });
    // Stubble of 0.1 reaches hardly any way down, so the touch is on the root.
    w.Press({0, 2, 0});
    EXPECT_TRUE(s.isShaved);
    EXPECT_FLOAT_EQ(s.length, 0.05f);
    ASSERT_TRUE(w.razor.go);
    auto* clipping = w.razor.go->GetComponent<HairScript>();
    EXPECT_TRUE(clipping->isStubble);
    EXPECT_EQ(clipping->baseTexture, w.razor.stubbleTexture);
    EXPECT_EQ(clipping->shadowTexture, w.razor.stubbleTexture);
}

TEST(Razor, ItShavesOnlyTheFrontMostStrandByDrawOrder) {
    RazorWorld w;
    // The back-hair strand is nearer the camera, so the ray meets it first.
    HairScript& back = w.Strand({0, 2, -1}, 4, [](HairScript& h) { h.isBehindCharacter = true; });
    // The front strand is both made later and farther from the camera, so a razor that took the
    // first strand hit would cut the wrong one.
    HairScript& front = w.Strand({0, 2, 0}, 4);
    w.Press({0, 1.5f, 0});
    EXPECT_LT(front.length, 4);
    EXPECT_EQ(back.length, 4);
    // Two hits show that the ray did meet the back strand, which was therefore passed over and not
    // simply missed.
    EXPECT_TRUE(w.t.log.Contains("hits: 2"));
}

TEST(Razor, WhileItsCutTimerRunsItOnlyShavesStubbleAndShortStrands) {
    RazorWorld w;
    // Set by hand, so that the very first touch already falls within the running timer.
    w.razor.cutTimer = 1;
    HairScript& longOne = w.Strand({-1, 2, 0}, 4);
    HairScript& shortOne = w.Strand({1, 2, 0}, 0.55f);
    w.Press({-1, 1.5f, 0});
    EXPECT_EQ(longOne.length, 4);
    // The button is still held from the press above; the move to the second strand, 0.1 below its
    // root, is what makes the razor work again.
    w.MoveTo({1, 1.9f, 0});
    w.t.Step();
    EXPECT_TRUE(shortOne.isShaved);
    EXPECT_FLOAT_EQ(shortOne.length, 0.05f);
}

TEST(Razor, ShavingPaysExperienceAndTheSeatedCustomerReacts) {
    RazorWorld w;
    game::CharacterScript& customer = w.Seat(4);
    const float xp = w.progression->currentXp;
    w.Press({-3, 1, 0});
    // Twenty moves of 0.3 lead from x = -3 to x = 3. The loop ends as soon as a reaction has
    // started, so that its animation is read while it is still the current one.
    for (int i = 1; i <= 20 && w.razor.animTimer <= 1; ++i) {
        w.MoveTo({-3 + 0.3f * static_cast<float>(i), 1, 0});
        w.t.Step();
    }
    ASSERT_GT(w.razor.animTimer, 1) << "a reaction starts the cool-down of 7 to 10 seconds";
    // Each of the three reactions is accepted, since the test does not settle which one comes.
    const std::string_view reaction = customer.SkeletonComponent()->GetState()->CurrentAnimationName();
    EXPECT_TRUE(reaction == "laughing" || reaction == "surprised" || reaction == "sad emotion") << reaction;
    w.Release();
    // A full stroke across the head follows, so the rewards and shaved strands checked below do
    // not hang on how early the loop above stopped.
    w.Stroke({-3, 1, 0}, {3, 1, 0}, 1);
    EXPECT_GT(w.progression->currentXp, xp);
    EXPECT_GT(w.razor.progress, 0);
    EXPECT_EQ(w.progression->razorProgress, w.razor.progress);
    int shaved = 0;
    for (HairScript* s : w.Strands()) shaved += s->isShaved ? 1 : 0;
    EXPECT_GT(shaved, 0);
}

}  // namespace
