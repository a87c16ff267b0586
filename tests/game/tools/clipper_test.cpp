// The clipper: cuts with a little randomness, never below 0.1, turns short
// strands into stubble, and sounds like a machine switched on and off.
#include <gtest/gtest.h>

#include "ToolWorld.h"
#include "game/tools/HairBuzzer.h"

namespace {

using game::HairScript;
using tooltest::ToolWorld;

// The base class is built first, so the manager and the tools exist when these members look them
// up. The clipper is enabled last, in the constructor body.
struct ClipperWorld : ToolWorld {
    game::HairBuzzer& clipper = Tool<game::HairBuzzer>();
    engine::AudioSource* source = manager->GetComponent<engine::AudioSource>();
    ClipperWorld() { clipper.SetEnabled(true); }
};

TEST(HairBuzzer, CutsALittleShortOfTheTouchedPointAndTheTipFalls) {
    ClipperWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    w.Press({0, 1.5f, 0});  // cut size 1
    // The cut size of 1 loses a random part of up to 0.3, so what remains lies between 0.7 and 1;
    // the small margin covers float rounding.
    EXPECT_GE(s.length, 0.7f - 1e-4f);
    EXPECT_LE(s.length, 1 + 1e-4f);
    ASSERT_TRUE(w.clipper.go);
    // The falling piece is exactly what was cut off: if 0.8 stays on the head, 3.2 falls.
    EXPECT_NEAR(w.clipper.go->GetComponent<HairScript>()->length, 4 - s.length, 1e-4f);
    EXPECT_EQ(s.baseTexture, w.clipper.stubbleTexture) << "touched hair takes the stubble texture";
}

TEST(HairBuzzer, TurnsWhatIsShorterThanHalfIntoStubbleAndNeverCutsStubbleAgain) {
    ClipperWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 1.2f);
    w.Press({0, 1.7f, 0});  // one point in use: cut size 0.3 less up to 0.3
    // The random cut leaves at most 0.3, below the limit of a half whatever the draw, so the
    // strand becomes stubble with the fixed length of 0.1.
    EXPECT_TRUE(s.isStubble);
    EXPECT_FLOAT_EQ(s.length, 0.1f);
    EXPECT_FLOAT_EQ(s.width, 0.5f);
    EXPECT_TRUE(s.isCut);
    EXPECT_EQ(s.hairStyle, HairScript::HairStyle::straight);
    EXPECT_EQ(s.baseRenderer->material, w.manager->stubbleMaterial);
    w.Release();
    const float progress = w.clipper.progress;
    // The first cut may have left its piece here, so the field is emptied to make a new one
    // noticeable.
    w.clipper.go = nullptr;
    // Only 0.05 below the root, which is still on the stubble's 0.1.
    w.Press({0, 1.95f, 0});
    w.t.Step(3);
    EXPECT_FLOAT_EQ(s.length, 0.1f);
    EXPECT_FALSE(w.clipper.go) << "no clipping from stubble";
    EXPECT_EQ(w.clipper.progress, progress) << "stubble stops the clipper's progress";
}

TEST(HairBuzzer, AStrandDestroyedSinceItWasCutIsLetGo) {
    ClipperWorld w;
    HairScript& s = w.Strand({0, 2, 0}, 4);
    w.Press({0, 1.5f, 0});
    ASSERT_TRUE(w.clipper.detectedObject);
    // The clipper still holds this strand from the cut; its handle must read as empty afterwards
    // and not point at a dead object.
    w.t.scene.Destroy(s.GetObject());
    w.t.Step();
    EXPECT_FALSE(w.clipper.detectedObject);
    w.clipper.RefreshTextures();  // nothing to give the stubble look to
    w.t.Step(3);
}

TEST(HairBuzzer, AQuickTapOnlyClicksOnAndOffAndAHoldRunsTheMotor) {
    ClipperWorld w;
    // No strand has been made in this world, so the press is about sound alone.
    w.Press({0, -1.5f, 0});
    EXPECT_EQ(w.source->Clip(), w.clipper.startSound);
    w.Release();
    EXPECT_FALSE(w.clipper.soundPlaying);
    EXPECT_NE(w.source->Clip(), w.clipper.sound);
    EXPECT_TRUE(w.source->IsPlaying()) << "the switch-off sound";

    w.Press({0, -1.5f, 0});
    // Long enough for the switch-on sound to give way to the looping motor, unlike the tap above.
    w.t.StepSeconds(0.4f);
    EXPECT_EQ(w.source->Clip(), w.clipper.sound);
    EXPECT_TRUE(w.source->loop);
    EXPECT_TRUE(w.clipper.soundPlaying);
    w.Release();
    EXPECT_FALSE(w.clipper.soundPlaying);
    EXPECT_FALSE(w.source->Clip()) << "the motor stops with the release";
}

TEST(HairBuzzer, PutAwayWhileRunningItStopsItsMotor) {
    ClipperWorld w;
    w.Press({0, -1.5f, 0});
    w.t.StepSeconds(0.4f);
    ASSERT_TRUE(w.clipper.soundPlaying);
    // The button is still down, so putting the tool away has to stop the motor without the help of
    // a release.
    w.manager->PutToolsAway();
    EXPECT_FALSE(w.clipper.soundPlaying);
    EXPECT_FALSE(w.source->Clip());
}

TEST(HairBuzzer, ClippingTheBackOfASeatedCustomerLeavesStubble) {
    ClipperWorld w;
    game::CharacterScript& customer = w.Seat(4);
    w.Stroke({-2.5f, 0.5f, 0}, {2.5f, 0.5f, 0}, 1);
    w.Stroke({-2.5f, 1.5f, 0}, {2.5f, 1.5f, 0}, 1);
    int stubble = 0;
    for (HairScript* s : w.Strands()) {
        stubble += s->isStubble ? 1 : 0;
        // The lower limit holds for each strand on the head, whether cut, turned to stubble or
        // missed.
        EXPECT_GE(s->length, 0.1f - 1e-5f);
    }
    EXPECT_GT(stubble, 0);
    EXPECT_TRUE(customer.characterChangesMade);
}

}  // namespace
